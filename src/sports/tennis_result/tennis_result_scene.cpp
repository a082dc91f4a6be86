/*
 * Builds the tennis result screen entirely in code: primitive-shaped characters, pictures painted
 * pixel by pixel, small animation controllers, a stage and the UI. Registration stores the
 * character factories and sprites under string keys first; the scene builder looks them up later,
 * so that order matters. The builder creates the stage, then a DanceScene, and passes that
 * component to the panel helpers, which store pointers to the texts, images and animators they
 * make in its fields. DanceSetup receives the two floor spots and the dance. The tables of looks,
 * cup metals and tournaments are tied together only by index.
 */
#include "src/sports/tennis_result/TennisResultScene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/panel_animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "src/ads/AdSettings.h"
#include "src/ads/orrinAds.h"
#include "src/platform/SceneNames.h"
#include "src/kit/figure.h"
#include "src/kit/hud.h"
#include "src/kit/Reflow.h"
#include "src/kit/ui_builders.h"
#include "src/kit/world_builders.h"
#include "src/kit/watch_overlay.h"
#include "src/sports/tennis/CameraAspectRatioScaler.h"
#include "src/sports/tennis_result/Cup.h"
#include "src/sports/tennis_result/DanceScene.h"
#include "src/sports/tennis_result/DanceSetup.h"

namespace scenes {

namespace ui = kit::ui;
namespace build = kit::build;


namespace {

using build::shape;
using ws::Color;
using ws::Curve;
using ws::GameObject;
using ws::Vector3;

// ---------------------------------------------------------------- characters

// What tells the ladder's characters apart, in 3D and on their pictures.
struct Look {
    // kLooks fills these fields by position and five of them are colours, so swapping two fields
    // compiles and silently recolours everybody. The 3D figure reads skin, hair, shirt, shorts and
    // long_hair; the portrait reads all of these but the shorts, plus the backdrop.
    Color skin;
    Color hair;
    Color shirt;
    Color shorts;
    Color backdrop; // behind the portrait
    bool long_hair;
};

// Character 0 is the player (Sara); the opponent of the dance is 1. The
// others only appear on the ladder.
const std::array<Look, kLadderCharacters> kLooks{{
    {Color::rgb8(241, 203, 170), Color::rgb8(110, 66, 38), Color::rgb8(40, 170, 200), Color::rgb8(245, 245, 245),
     Color::rgb8(60, 110, 170), true},
    {Color::rgb8(198, 140, 100), Color::rgb8(30, 24, 22), Color::rgb8(220, 60, 80), Color::rgb8(40, 40, 60),
     Color::rgb8(150, 60, 80), true},
    {Color::rgb8(250, 215, 185), Color::rgb8(230, 190, 90), Color::rgb8(90, 180, 90), Color::rgb8(240, 240, 240),
     Color::rgb8(70, 130, 80), false},
    {Color::rgb8(150, 100, 70), Color::rgb8(20, 20, 20), Color::rgb8(250, 170, 40), Color::rgb8(60, 60, 60),
     Color::rgb8(170, 110, 40), true},
    {Color::rgb8(235, 190, 150), Color::rgb8(170, 60, 40), Color::rgb8(130, 90, 200), Color::rgb8(230, 230, 230),
     Color::rgb8(90, 70, 150), false},
    {Color::rgb8(120, 80, 55), Color::rgb8(50, 40, 35), Color::rgb8(240, 240, 240), Color::rgb8(30, 60, 120),
     Color::rgb8(100, 100, 110), false},
    {Color::rgb8(245, 210, 180), Color::rgb8(90, 90, 95), Color::rgb8(230, 90, 160), Color::rgb8(250, 250, 250),
     Color::rgb8(160, 70, 130), true},
    {Color::rgb8(210, 160, 120), Color::rgb8(140, 90, 50), Color::rgb8(40, 60, 90), Color::rgb8(200, 200, 200),
     Color::rgb8(50, 70, 100), false},
}};

// Makes an empty object to hang or aim other things on. The position is local to the parent, so
// the racket pivot is an offset from the hand and the dancers' spots are offsets from the stage.
GameObject& pivot(ws::World& world, const std::string& name, Vector3 position, ws::Transform& parent) {
    GameObject& o = world.create_object(name, &parent);
    o.transform().set_local_position(position);
    return o;
}

// A standing character that only breathes: the templates' own state, for
// any screen that shows them without a dance.
std::shared_ptr<const ws::AnimatorController> standing_controller() {
    // Built on the first call and shared by all later ones. It is handed out as const because one
    // controller serves several figures, and a change for one would reach them all.
    static const auto controller = [] {
        auto c = std::make_shared<ws::AnimatorController>();
        c->name = "Standing";
        // The curve returns to 0 at 2 seconds, the length of the looping state, so the breath
        // repeats without a jump: 0, up to 0.01 at 1 second, back to 0.
        c->add_state("Idle", 2.0f, true).with_pose(kit::pose::kHop, Curve{{0.0f, 0.0f}, {1.0f, 0.01f}, {2.0f, 0.0f}});
        return std::shared_ptr<const ws::AnimatorController>(c);
    }();
    return controller;
}

// A tennis player: the kit's figure in shorts and white shoes, with
// a ponytail on long hair, the racket in the right hand.
GameObject& build_character(ws::World& world, const std::string& name, const Look& look) {
    // The kit's figure knows trousers, not shorts: the shorts colour goes in as trousers, and
    // bare_legs makes them short.
    kit::FigureLook figure_look;
    figure_look.skin = look.skin;
    figure_look.hair = look.hair;
    figure_look.shirt = look.shirt;
    figure_look.trousers = look.shorts;
    figure_look.bare_legs = true;
    figure_look.shoes = Color::white();
    const kit::Figure f = kit::humanoid(world, name, figure_look, standing_controller());
    // The ponytail is a child of the neck, so it follows whatever moves the neck. The figure faces
    // +z, which puts z -0.15 behind the head.
    if (look.long_hair) {
        shape(world, "Ponytail", ws::Primitive::Capsule, look.hair, {0.0f, 0.12f, -0.15f}, {0.08f, 0.12f, 0.08f},
              *f.neck);
    }
    // The handle and frame hang from this pivot and the pivot from the right hand, so the dance's
    // arm poses carry the whole racket without a curve of its own.
    GameObject& grip = pivot(world, "Racket", {0.0f, 0.05f, 0.05f}, *f.hand_r);
    ws::Transform& g = grip.transform();
    shape(world, "Handle", ws::Primitive::Cylinder, Color::rgb8(40, 40, 40), {0.0f, -0.08f, 0.0f},
          {0.04f, 0.08f, 0.04f}, g);
    GameObject& head = shape(world, "Frame", ws::Primitive::Cylinder, Color::rgb8(230, 70, 40),
                             {0.0f, -0.36f, 0.0f}, {0.26f, 0.012f, 0.32f}, g);
    // A cylinder stands along y. The quarter turn about x lays that axis along z, so the 0.012
    // becomes the thickness of the frame, front to back, and the 0.32 its height.
    head.transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
    return *f.root;
}

// ------------------------------------------------------------------ pictures

// Coordinates of a pixel's centre in 0..1 of a picture.
struct Uv {
    float u;
    float v;
};
// The half pixel samples the centre, so the result stays strictly between 0 and 1: with a width of
// 96, x 0 gives 0.0052 and x 95 gives 0.9948. The painters below treat v as growing upwards, with
// shoulders near 0.05 and the head near 0.55.
Uv uv_of(int x, int y, int w, int h) {
    return {(static_cast<float>(x) + 0.5f) / static_cast<float>(w), (static_cast<float>(y) + 0.5f) / static_cast<float>(h)};
}
// Compares squared distances, which spares a square root; the edge counts as inside. The radius is
// a share of the picture, so on a picture that isn't square the shape is an oval: 0.12 on a 96 by
// 120 trophy is 11.5 pixels across and 14.4 up.
bool in_circle(Uv p, float cu, float cv, float r) { return (p.u - cu) * (p.u - cu) + (p.v - cv) * (p.v - cv) <= r * r; }
// Divides by both radii to test against a unit circle, so neither may be zero.
bool in_ellipse(Uv p, float cu, float cv, float ru, float rv) {
    const float du = (p.u - cu) / ru;
    const float dv = (p.v - cv) / rv;
    return du * du + dv * dv <= 1.0f;
}

// A round portrait: the character's head and shoulders over its colour.
Color portrait_pixel(const Look& look, Uv p) {
    // The tests run from front to back and the first match decides the pixel, so their order is
    // the layering. Moving the skin test above the eyes or the smile would paint over them. The
    // gap between 0.49 and 0.46 leaves a white rim about 3 pixels wide at 96 pixels.
    if (!in_circle(p, 0.5f, 0.5f, 0.49f)) return Color::clear();
    if (!in_circle(p, 0.5f, 0.5f, 0.46f)) return Color::white();
    const float eye_r = 0.025f;
    if (in_circle(p, 0.43f, 0.57f, eye_r) || in_circle(p, 0.57f, 0.57f, eye_r)) return Color::rgb8(30, 30, 40);
    // The smile is a crescent, one disc minus a slightly smaller one set higher. On the centre
    // line their lower edges are at 0.44 and 0.465, so the mouth is 0.025 thick there; the limit
    // at 0.5 trims the upper ends.
    const bool smile = in_circle(p, 0.5f, 0.52f, 0.08f) && !in_circle(p, 0.5f, 0.54f, 0.075f) && p.v < 0.5f;
    if (smile) return Color::rgb8(160, 40, 50);
    // Comes before the face disc, which reaches up to 0.74, so hair covers the forehead from 0.64
    // upwards.
    if (in_circle(p, 0.5f, 0.6f, 0.22f) && p.v > 0.64f) return look.hair;
    if (in_circle(p, 0.5f, 0.55f, 0.19f)) return look.skin;
    // Tested after the face, so long hair shows only beside and below it, and ends at 0.64 where
    // the cap of hair takes over. It also hides the neck above 0.32, leaving a long-haired
    // character a shorter one.
    if (look.long_hair && std::abs(p.u - 0.5f) < 0.23f && p.v > 0.32f && p.v < 0.64f) return look.hair;
    if (std::abs(p.u - 0.5f) < 0.07f && p.v > 0.25f && p.v < 0.4f) return look.skin;
    // The top of the shoulders is at 0.05 + 0.3 = 0.35. The neck, tested earlier and starting at
    // 0.25, therefore overlaps the shirt instead of leaving a gap.
    if (in_ellipse(p, 0.5f, 0.05f, 0.36f, 0.3f)) return look.shirt;
    return look.backdrop;
}

// A ladder place not revealed yet: a grey silhouette.
Color unknown_pixel(Uv p) {
    // Uses the same rim radii and shoulder ellipse as portrait_pixel, so the outline stays in
    // place when a slot changes from the silhouette to a face. Keep the two in step.
    if (!in_circle(p, 0.5f, 0.5f, 0.49f)) return Color::clear();
    if (!in_circle(p, 0.5f, 0.5f, 0.46f)) return Color::rgb8(200, 200, 210);
    if (in_circle(p, 0.5f, 0.56f, 0.19f) || in_ellipse(p, 0.5f, 0.05f, 0.36f, 0.3f)) return Color::rgb8(70, 74, 86);
    return Color::rgb8(110, 116, 130);
}

// A trophy: bowl, handles, stem and a stepped base, lit from the left.
Color cup_pixel(Color metal, Uv p) {
    bool inside = false;
    // The bowl's half width grows from 0.09 at the bottom to 0.32 at the rim. The square root
    // makes it swell early: a quarter of the way up, at v 0.5675, it is already 0.205. The range
    // check also keeps t from going negative under the root.
    if (p.v >= 0.45f && p.v <= 0.92f) {
        const float t = (p.v - 0.45f) / 0.47f;
        inside = std::abs(p.u - 0.5f) <= 0.09f + 0.23f * std::sqrt(t);
    }
    // Each handle is a ring, a disc of 0.12 with a hole of 0.08, centred at u 0.2 or 0.8. Its
    // inner side runs into the bowl; since parts are only joined with "or", the overlap shows no
    // seam.
    for (const float side : {-1.0f, 1.0f}) {
        const bool ring = in_circle(p, 0.5f + 0.3f * side, 0.72f, 0.12f) && !in_circle(p, 0.5f + 0.3f * side, 0.72f, 0.08f);
        inside = inside || ring;
    }
    // Stem and steps use ranges that include the lower end and exclude the upper one, so they meet
    // at 0.45, 0.2 and 0.13 with neither gap nor overlap. Moving one limit means moving its
    // neighbour.
    inside = inside || (std::abs(p.u - 0.5f) < 0.05f && p.v >= 0.2f && p.v < 0.45f);
    inside = inside || (std::abs(p.u - 0.5f) < 0.16f && p.v >= 0.13f && p.v < 0.2f);
    inside = inside || (std::abs(p.u - 0.5f) < 0.24f && p.v >= 0.04f && p.v < 0.13f);
    if (!inside) return Color::clear();
    // Brightness falls from 1.2 at the left edge to 0.75 at the right and passes 1 near u 0.44.
    // Left of that a bright channel could exceed 1, hence the clamp on each channel.
    const float light = 1.2f - 0.45f * p.u;
    return {std::min(metal.r * light, 1.0f), std::min(metal.g * light, 1.0f), std::min(metal.b * light, 1.0f), 1.0f};
}

// The index is the number in the cup sprite's key and pairs with the same index in kTournaments: 0
// bronze, 1 silver, 2 gold. Reorder both tables together.
const std::array<Color, kTournamentCups> kCupMetals{
    Color::rgb8(205, 127, 50), Color::rgb8(196, 200, 212), Color::rgb8(255, 200, 40)};

// The outer braces belong to std::array, the inner ones to its records. If kTournamentCups grew
// without a new record here, the code would still compile and the extra tournament would have an
// empty name in white.
const std::array<TournamentTitle, kTournamentCups> kTournaments{{
    {"Bronze Open", Color::rgb8(236, 150, 80)},
    {"Silver Masters", Color::rgb8(214, 222, 236)},
    {"Golden Grand Slam", Color::rgb8(255, 210, 60)},
}};

// Must run before the scene is built, because build_ladder fetches the portraits by these keys and
// the images name their sprites by them.
void register_pictures(ws::World& world) {
    ws::Resources& res = world.resources();
    // Being a compile-time constant, it can be read inside the painters without a capture.
    constexpr int kPortrait = 96;
    for (int i = 0; i < kLadderCharacters; ++i) {
        const Look look = kLooks[static_cast<size_t>(i)];
        // The painter captures the look by value, so it holds its own copy and doesn't depend on
        // the loop's local variable, which ends with each turn.
        ws::register_sprite(res, kPortraitSpritePrefix + std::to_string(i), kPortrait, kPortrait,
                            [look](int x, int y) { return portrait_pixel(look, uv_of(x, y, kPortrait, kPortrait)); });
    }
    ws::register_sprite(res, kUnknownPortraitSprite, kPortrait, kPortrait,
                        [](int x, int y) { return unknown_pixel(uv_of(x, y, kPortrait, kPortrait)); });
    for (int i = 0; i < kTournamentCups; ++i) {
        const Color metal = kCupMetals[static_cast<size_t>(i)];
        // The size given to the sprite and the one given to uv_of must agree, or the coordinates
        // would no longer span 0 to 1 and the cup would be cut off or shrunk.
        ws::register_sprite(res, kCupSpritePrefix + std::to_string(i), 96, 120,
                            [metal](int x, int y) { return cup_pixel(metal, uv_of(x, y, 96, 120)); });
    }
    // A marker pointing down.
    ws::register_sprite(res, kMarkerSprite, 48, 40, [](int x, int y) {
        // The allowed half width is half of v, so the shape is a point at the bottom and full
        // width at the top; at v 0.5 it covers the middle half, 24 of 48 pixels. It is painted
        // white so that the image using it can tint it.
        const Uv p = uv_of(x, y, 48, 40);
        return std::abs(p.u - 0.5f) <= 0.5f * p.v ? Color::white() : Color::clear();
    });
}

// ------------------------------------------------------------ the animators

// The title: a cheerful bounce after a win, a small droop after a loss.
std::shared_ptr<const ws::AnimatorController> title_controller() {
    // "Won" names both a bool and a state here: the transitions test the bool and lead to or from
    // the state. They test opposite values, so the title can change either way.
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = "ResultTitle";
    c->add_bool("Won");
    c->add_state("Lost", 1.0f, true).with_pose("y", -8.0f).with_pose("alpha", 0.85f);
    c->add_state("Won", 0.8f, true).with_pose("y", Curve{{0.0f, 0.0f}, {0.4f, 14.0f}, {0.8f, 0.0f}});
    c->default_state = "Lost";
    c->add_transition("Lost", "Won", 0.2f).when_true("Won");
    c->add_transition("Won", "Lost", 0.2f).when_false("Won");
    return c;
}

// A panel shown until "Fade" fires, then faded out.
std::shared_ptr<const ws::AnimatorController> fade_out_controller() {
    // No transition leaves "Faded", so firing the trigger is final for this panel: it stays at
    // alpha 0, shifted by 40.
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = "MainPanel";
    c->add_trigger("Fade");
    c->add_state("Shown", 1.0f, true).with_pose("alpha", 1.0f);
    c->add_state("Faded", 1.0f, true).with_pose("alpha", 0.0f).with_pose("y", 40.0f);
    c->add_transition("Shown", "Faded", 0.4f).when_trigger("Fade");
    return c;
}

// The screen transition: a black cover that comes in on "transition".
std::shared_ptr<const ws::AnimatorController> cover_controller() {
    // The blend takes its length from DanceScene's kHomeMenuDelay, so changing that delay changes
    // the fade with it. As no transition leads back to "Clear", a cover that has come in stays.
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = "Transition";
    c->add_trigger("transition");
    c->add_state("Clear", 1.0f, true).with_pose("alpha", 0.0f);
    c->add_state("Covered", 1.0f, true).with_pose("alpha", 1.0f);
    c->add_transition("Clear", "Covered", DanceScene::kHomeMenuDelay).when_trigger("transition");
    return c;
}

// ------------------------------------------------------------------- screen

struct Stage {
    // Plain pointers to components of objects in the world; this struct owns none of them and only
    // carries them from build_stage to the fields of DanceScene and DanceSetup.
    std::vector<ws::MeshRenderer*> recoloured;
    ws::Transform* player_spot = nullptr;
    ws::Transform* opponent_spot = nullptr;
};

Stage build_stage(ws::World& world) {
    GameObject& sun = world.create_object("Directional Light");
    sun.transform().set_euler_angles({45.0f, -25.0f, 0.0f});
    sun.add_component<ws::DirectionalLight>();

    GameObject& camera = ui::main_camera(world, Color::rgb8(20, 24, 40));
    camera.transform().set_position({0.0f, 1.5f, -5.2f});
    camera.transform().set_euler_angles({6.0f, 0.0f, 0.0f});
    // Relies on ui::main_camera having put a Camera on the object, since the result is used
    // without a check.
    camera.get_component<ws::Camera>()->field_of_view = 45.0f;
    camera.add_component<ws::AudioListener>();
    // Framed for 16:9; a narrower screen steps the camera back, so both
    // dancers stay whole in portrait.
    auto& fit = camera.add_component<CameraAspectRatioScaler>();
    fit.ReferenceResolution = {1280.0f, 720.0f};
    fit.ZoomFactor = {0.0f, 0.0f, 1.9f};

    Stage stage;
    GameObject& set = world.create_object("Stage");
    ws::Transform& s = set.transform();
    GameObject& floor = shape(world, "Floor", ws::Primitive::Cylinder, Color::gray(), {0.0f, -0.05f, 0.4f},
                              {5.5f, 0.05f, 3.0f}, s);
    // Floor, two pillars and two lamps, five renderers in all, are built grey and collected so
    // that DanceScene can recolour them for the outcome. The backdrop is left out and keeps its
    // own colour.
    stage.recoloured.push_back(floor.get_component<ws::MeshRenderer>());
    shape(world, "Backdrop", ws::Primitive::Box, Color::rgb8(34, 40, 64), {0.0f, 2.0f, 2.6f}, {10.0f, 4.4f, 0.2f}, s);
    // The sign mirrors x, so both sides share one set of numbers: -2.9 on the left, 2.9 on the
    // right.
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& pillar = shape(world, side < 0 ? "Pillar_L" : "Pillar_R", ws::Primitive::Cylinder, Color::gray(),
                                   {2.9f * side, 1.2f, 1.6f}, {0.3f, 1.2f, 0.3f}, s);
        stage.recoloured.push_back(pillar.get_component<ws::MeshRenderer>());
        GameObject& lamp = shape(world, side < 0 ? "Lamp_L" : "Lamp_R", ws::Primitive::Sphere, Color::gray(),
                                 {2.9f * side, 2.55f, 1.6f}, Vector3::one() * 0.45f, s);
        // Unlit, so a lamp shows its plain colour whatever the angle of the sun and seems to glow.
        lamp.get_component<ws::MeshRenderer>()->lit = false;
        stage.recoloured.push_back(lamp.get_component<ws::MeshRenderer>());
    }
    // Both dancers face the camera, turned a little towards each other.
    GameObject& player_spot = pivot(world, "PlayerPosition", {-1.1f, 0.0f, 0.3f}, s);
    // The camera looks along +z, so a yaw of 180 would face it squarely. At 160 the player on the
    // left turns 20 degrees towards the middle, and 200 does the same for the opponent on the
    // right.
    player_spot.transform().set_euler_angles({0.0f, 160.0f, 0.0f});
    GameObject& opponent_spot = pivot(world, "OpponentPosition", {1.1f, 0.0f, 0.3f}, s);
    opponent_spot.transform().set_euler_angles({0.0f, 200.0f, 0.0f});
    stage.player_spot = &player_spot.transform();
    stage.opponent_spot = &opponent_spot.transform();
    return stage;
}

// The outcome, texts, trophy and bar, over the stage.
void build_main_panel(GameObject& canvas, DanceScene& scene) {
    const ui::Palette& pal = ui::kHousePalette;
    GameObject& panel = ui::rect(canvas, "MainPanel", ui::fill());
    scene.mainPanel = &panel.add_component<ws::Animator>(fade_out_controller());

    // The texts given to the labels here, such as this title or "0 - 0", are only starting values;
    // DanceScene gets pointers to the labels it needs to write to.
    ws::Text& title = ui::label(panel, "Title", DanceScene::kWonTitle, ui::top(24, 900, 100), 72, pal.text_002);
    title.bold = true;
    title.shadow = true;
    scene.title = &title;
    scene.titleAnim = &title.game_object().add_component<ws::Animator>(title_controller());

    ws::Text& tournament = ui::label(panel, "TournamentTitle", "", ui::top(124, 800, 56), ui::kHeadingSize);
    tournament.bold = true;
    tournament.shadow = true;
    scene.tournamentTitle = &tournament;

    // The match's score and the tournament stand on a card over the podium.
    // A tall screen stacks the foot of the screen: Menu, the bar and its
    // hint, the score card, none over another.
    ws::Image& plate = kit::plate(panel, "ScorePlate", ui::anchored({0.5f, 0.0f}, 0, 108, 440, 124));
    // On a tall screen the card, the score and the level all rise by the same 82 (108 to 190, 150
    // to 232, 112 to 194), which keeps the texts on the card. Move all three together.
    ui::portrait(plate.game_object(), ui::anchored({0.5f, 0.0f}, 0, 190, 440, 124));
    scene.score = &ui::label(panel, "Score", "0 - 0", ui::anchored({0.5f, 0.0f}, 0, 150, 420, 76), 60, pal.text_002);
    ui::portrait(scene.score->game_object(), ui::anchored({0.5f, 0.0f}, 0, 232, 420, 76));
    scene.score->bold = true;
    scene.level = &ui::label(panel, "Level", "Tournament 1", ui::anchored({0.5f, 0.0f}, 0, 112, 420, 40));
    ui::portrait(scene.level->game_object(), ui::anchored({0.5f, 0.0f}, 0, 194, 420, 40));

    // The trophy of the running tournament, at the top left.
    GameObject& cups = ui::rect(panel, "Cups", ui::anchored({0.0f, 1.0f}, 40, -30, 110, 138));
    // On a tall screen the title takes the width of the top: the trophy stands under it.
    ui::portrait(cups, ui::anchored({0.0f, 1.0f}, 24, -200, 90, 112));
    scene.cupGroup = &cups.add_component<ws::CanvasGroup>();
    auto& cup = cups.add_component<Cup>();
    // All the cups fill the same box and would cover one another, so the Cup component gets them
    // as a list to choose from. Position i in that list must be the cup of tournament i.
    for (int i = 0; i < kTournamentCups; ++i) {
        ws::Image& img = ui::image(cups, "Cup_" + std::to_string(i), ui::fill(), Color::white(),
                                   kCupSpritePrefix + std::to_string(i));
        // The boxes aren't exactly the sprite's 96 by 120 shape, 110 by 138 here and 90 by 112 on
        // a tall screen; this keeps the cup from being stretched.
        img.preserve_aspect = true;
        cup.cups.push_back(&img.game_object());
    }

    ws::Image& track = ui::image(panel, "BarBack", ui::anchored({0.5f, 0.0f}, 0, 46, 720, 26), pal.bg_002,
                                 ui::kButtonSprite);
    ui::portrait(track.game_object(), ui::anchored({0.5f, 0.0f}, 0, 116, 560, 26));
    ws::Image& fill = ui::image(track.game_object(), "Bar", ui::fill(4), pal.spot_001, ui::kButtonSprite);
    // A filled image reveals part of its picture from the left rather than being resized, so
    // progress is a single number from 0 to 1. It starts empty.
    fill.type = ws::Image::Type::Filled;
    fill.fill_method = ws::Image::FillMethod::Horizontal;
    fill.fill_origin = ws::Image::FillOrigin::Left;
    fill.set_fill_amount(0.0f);
    scene.bar = &fill;
    ws::Text& hint = ui::label(panel, "Hint", "Tap to continue", ui::anchored({0.5f, 0.0f}, 0, 78, 400, 30), ui::kSmallSize);
    ui::portrait(hint.game_object(), ui::anchored({0.5f, 0.0f}, 0, 148, 400, 30));

    // The handler captures the DanceScene component by reference. It stays valid after this
    // function returns, but the component must live as long as the button can be pressed.
    ws::Button& home = ui::button(panel, "Btn_Home", "Menu", ui::anchored({0.0f, 0.0f}, 40, 40, 220, 70),
                                  "DanceScene.GoHome", [&scene] { scene.GoHome(); }, ui::kHousePalette.spot_002);
    // A tall screen has Menu and the bonus side by side under the bar.
    ui::portrait(home.game_object(), ui::anchored({0.5f, 0.0f}, -150, 30, 260, 70));

    // The bonus button leads to the arcade tour's lobby (shown once the
    // match record is read).
    ws::Button& bonus = ui::button(panel, "BonusButton", "Bonus", ui::anchored({1.0f, 0.0f}, -40, 40, 220, 70),
                                   "DanceScene.LoadBonus", [&scene] { scene.LoadBonus(); });
    // Together the two buttons span the bar's 560: each is 260 wide and centred 150 from the
    // middle, so Menu covers -280 to -20 and Bonus 20 to 280, with 40 between them.
    ui::portrait(bonus.game_object(), ui::anchored({0.5f, 0.0f}, 150, 30, 260, 70));
    scene.bonusButton = &bonus.game_object();
    // Depends on ui::button naming its label child "Text"; a change of that name has to be made
    // here too.
    scene.bonusLabel = bonus.game_object().transform().find("Text")->game_object().get_component<ws::Text>();
}

// The ladder of four players: two semi-finals at the sides, the final in
// the middle, the trophy above it. A tall screen stands the bracket up: the
// player's semi-final at the foot, the other at the head, the final
// between them and the trophy on top, at the same size as on a wide one.
void build_ladder(GameObject& canvas, DanceScene& scene) {
    const ui::Palette& pal = ui::kHousePalette;
    GameObject& ladder = ui::rect(canvas, "TournamentInfo", ui::fill());
    ladder.add_component<ws::Image>().color = {0.04f, 0.06f, 0.12f, 0.9f};
    scene.tournamentGroup = &ladder.add_component<ws::CanvasGroup>();
    ws::setup_panel_animator(ladder.add_component<ws::Animator>(), true, {0, -60});
    scene.tournamentInfo = &ladder;

    ws::Text& heading = ui::label(ladder, "Heading", "Tournament ladder", ui::top(16, 800, 52), ui::kHeadingSize, pal.text_002);
    heading.bold = true;
    ui::portrait(heading.game_object(), ui::top(16, 680, 52));

    const Color line = pal.spot_002;
    // Landscape and portrait boxes of the bracket's lines, one pair a line.
    struct Line {
        const char* name;
        ui::Box wide, tall;
    };
    // The wide boxes join up by arithmetic. On the left, a semi line runs from -430, under the
    // slot, to the upright at -360; the upright spans -133 to 113 and so touches both semi lines
    // at 110 and -130; the final line goes from -360 to -220, just under the edge of slot 4 at
    // -222. Moving a slot means recomputing its lines.
    const Line lines[] = {
        {"Line_Semi", ui::centered(-395, 110, 70, 6), ui::centered(0, -330, 176, 6)},
        {"Line_Semi", ui::centered(-395, -130, 70, 6), ui::centered(0, -330, 176, 6)},
        {"Line_Join", ui::centered(-360, -10, 6, 246), ui::centered(0, -186, 6, 164)},
        {"Line_Final", ui::centered(-290, -10, 140, 6), ui::centered(0, -100, 6, 6)},
        {"Line_Semi", ui::centered(395, 110, 70, 6), ui::centered(0, 250, 176, 6)},
        {"Line_Semi", ui::centered(395, -130, 70, 6), ui::centered(0, 250, 176, 6)},
        {"Line_Join", ui::centered(360, -10, 6, 246), ui::centered(0, 106, 6, 164)},
        {"Line_Final", ui::centered(290, -10, 140, 6), ui::centered(0, 20, 6, 6)},
    };
    // In portrait a pair of slots stands side by side and needs one line, so both semi lines of a
    // pair share one tall box, -88 to 88, exactly between the slots' inner edges.
    for (const Line& l : lines) ui::portrait(ui::image(ladder, l.name, l.wide, line).game_object(), l.tall);
    ws::Text& versus = ui::label(ladder, "Versus", "VS", ui::centered(0, -10, 80, 50), ui::kHeadingSize, pal.spot_001);
    versus.bold = true;
    ui::portrait(versus.game_object(), ui::centered(0, -40, 80, 50));
    // The ladder wakes only when shown; its trophy is chosen with the
    // screen's, before a win counts, by a Cup that wakes with the scene.
    GameObject& trophies = ui::rect(ladder, "Trophy", ui::centered(0, 160, 96, 120));
    ui::portrait(trophies, ui::centered(0, 420, 96, 120));
    auto& cup = canvas.world().create_object("LadderTrophy").add_component<Cup>();
    for (int i = 0; i < kTournamentCups; ++i) {
        ws::Image& img = ui::image(trophies, "Cup_" + std::to_string(i), ui::fill(), Color::white(),
                                   kCupSpritePrefix + std::to_string(i));
        img.preserve_aspect = true;
        // Filled in the same order as the main panel's Cup, so an index means the same trophy in
        // both.
        cup.cups.push_back(&img.game_object());
    }

    // Slots 0 and 1: the player's semi-final; 2 and 3 the other one; 4 and
    // 5 the final.
    const std::array<ws::Vector2, 6> slots{{{-470, 110}, {-470, -130}, {470, 110}, {470, -130}, {-160, -10}, {160, -10}}};
    // Indexed with the same i as the wide table, so entry i must describe the same slot in both.
    const std::array<ws::Vector2, 6> tall_slots{{{-150, -330}, {150, -330}, {-150, 250}, {150, 250}, {-150, -40}, {150, -40}}};
    for (size_t i = 0; i < slots.size(); ++i) {
        ws::Image& frame = ui::image(ladder, "Slot_" + std::to_string(i), ui::centered(slots[i].x, slots[i].y, 124, 124),
                                     pal.bg_002, ui::kCardSprite);
        ui::portrait(frame.game_object(), ui::centered(tall_slots[i].x, tall_slots[i].y, 124, 124));
        ws::Image& picture = ui::image(frame.game_object(), "Picture", ui::fill(6), Color::white(), kUnknownPortraitSprite);
        // The position in this list is the slot number, so the order of the loop is what tells
        // DanceScene which picture belongs to which match. Each starts as the unknown silhouette.
        scene.images.push_back(&picture);
    }
    // The position in characterTextures is the character number. The sprites must already be
    // registered when this runs.
    for (int i = 0; i < kLadderCharacters; ++i) {
        scene.characterTextures.push_back(
            canvas.world().resources().get<ws::Sprite>(kPortraitSpritePrefix + std::to_string(i)));
    }

    // The marker's places: over the first match, over the final, over the trophy.
    const std::array<ws::Vector2, 3> places{{{-470, 196}, {-160, 86}, {0, 250}}};
    // Each place clears what it points at. Slot 0 is 124 high around 110, so its top is at 172;
    // the marker is 40 high around 196 and ends at 176. The tall table needs the same care if
    // slots or trophy move.
    const std::array<ws::Vector2, 3> tall_places{{{-150, -244}, {-150, 46}, {0, 506}}};
    for (size_t i = 0; i < places.size(); ++i) {
        GameObject& target = ui::rect(ladder, "Target_" + std::to_string(i), ui::centered(places[i].x, places[i].y, 10, 10));
        ui::portrait(target, ui::centered(tall_places[i].x, tall_places[i].y, 10, 10));
        // The scene gets transforms rather than numbers, so the marker's goals follow the layout:
        // each target has its own portrait box.
        scene.targets.push_back(&target.transform());
    }
    ws::Image& marker = ui::image(ladder, "PlayerIndicator", ui::centered(places[0].x, places[0].y, 48, 40),
                                  pal.spot_001, kMarkerSprite);
    ui::portrait(marker.game_object(), ui::centered(tall_places[0].x, tall_places[0].y, 48, 40));
    scene.playerIndicator = &marker.game_object().transform();
    scene.outLabel = &ui::label(ladder, "Out", "", ui::top(72, 800, 44), ui::kHeadingSize, pal.spot_001);
    ui::portrait(scene.outLabel->game_object(), ui::top(72, 680, 44));
    ui::label(ladder, "Hint", "Tap to continue", ui::anchored({0.5f, 0.0f}, 0, 36, 520, 44), ui::kBodySize);
}

// The cover of the screen transition, above everything.
void build_transition(ws::World& world, DanceScene& scene) {
    GameObject& top = ui::canvas(world, "TransitionCanvas", 100);
    ws::Image& cover = ui::image(top, "Transition", ui::fill(), Color::black());
    // The cover fills the screen even while it is clear. As a raycast target it would catch the
    // taps meant for the buttons below.
    cover.raycast_target = false;
    scene.transition = &cover.game_object().add_component<ws::Animator>(cover_controller());
}

} // namespace

// Returns one shared, constant controller for both dancers; each character's own animator holds
// the "Type" that picks the dance.
std::shared_ptr<const ws::AnimatorController> dance_controller() {
    namespace pose = kit::pose;
    // Every curve ends on the value it starts with, so the looping states repeat smoothly; keep
    // that when editing keys. In "Victory" the hops at 0.25 and 0.75 go with the left and then the
    // right leg, and the arms swing in step with them.
    static const auto controller = [] {
        auto c = std::make_shared<ws::AnimatorController>();
        c->name = "Dance";
        // No dance chosen until the screen says who won.
        c->add_int("Type", -1);
        // The same breathing as in standing_controller, so a dancer waiting for the outcome looks
        // like a character without a dance.
        c->add_state("Idle", 2.0f, true).with_pose(pose::kHop, Curve{{0.0f, 0.0f}, {1.0f, 0.01f}, {2.0f, 0.0f}});
        // Arms thrown up in turn, hopping and twisting on the beat.
        c->add_state("Victory", 1.0f, true)
            .with_pose(pose::kArmRRoll, Curve{{0.0f, 150.0f}, {0.25f, 175.0f}, {0.5f, 150.0f}, {0.75f, 125.0f}, {1.0f, 150.0f}})
            .with_pose(pose::kArmLRoll, Curve{{0.0f, -150.0f}, {0.25f, -125.0f}, {0.5f, -150.0f}, {0.75f, -175.0f}, {1.0f, -150.0f}})
            .with_pose(pose::kHop, Curve{{0.0f, 0.0f}, {0.25f, 0.12f}, {0.5f, 0.0f}, {0.75f, 0.12f}, {1.0f, 0.0f}})
            .with_pose(pose::kHipsYaw, Curve{{0.0f, -18.0f}, {0.5f, 18.0f}, {1.0f, -18.0f}})
            .with_pose(pose::kLegL, Curve{{0.0f, 0.0f}, {0.25f, -25.0f}, {0.5f, 0.0f}})
            .with_pose(pose::kLegR, Curve{{0.5f, 0.0f}, {0.75f, -25.0f}, {1.0f, 0.0f}})
            .with_pose(pose::kHeadPitch, Curve{{0.0f, -12.0f}, {0.5f, -4.0f}, {1.0f, -12.0f}});
        // Head down, arms hanging forward, swaying slowly from foot to foot.
        c->add_state("Sad", 2.4f, true)
            .with_pose(pose::kHeadPitch, 28.0f)
            .with_pose(pose::kHop, -0.03f)
            .with_pose(pose::kSide, Curve{{0.0f, -5.0f}, {1.2f, 5.0f}, {2.4f, -5.0f}})
            .with_pose(pose::kArmLPitch, Curve{{0.0f, -10.0f}, {1.2f, -4.0f}, {2.4f, -10.0f}})
            .with_pose(pose::kArmRPitch, Curve{{0.0f, -4.0f}, {1.2f, -10.0f}, {2.4f, -4.0f}})
            .with_pose(pose::kArmLRoll, -4.0f)
            .with_pose(pose::kArmRRoll, 4.0f);
        // The starting "Type" of -1 matches neither transition below, which keeps the dancers
        // here. A start of 0, the loser's number, would set off the slump at once.
        c->default_state = "Idle";
        // These start from any state, so a dance can begin from "Idle" or replace the other one.
        // Nothing leads back to "Idle": once a dance runs, a different number leaves it running.
        c->add_any_state_transition("Victory", 0.25f).when_equals("Type", static_cast<float>(DanceScene::kDanceWinner));
        c->add_any_state_transition("Sad", 0.4f).when_equals("Type", static_cast<float>(DanceScene::kDanceLoser));
        return std::shared_ptr<const ws::AnimatorController>(c);
    }();
    return controller;
}

// Registers factories, not finished characters: each use of a template builds a new figure. The
// lambdas capture nothing, as kLooks lives for the whole program. The keys are DanceSetup's own
// constants, so its default names find these entries.
void register_tennis_result_assets(ws::World& world) {
    world.resources().add_template(DanceSetup::kPlayerTemplate, [](ws::World& w) -> GameObject& {
        return build_character(w, "Sara_base", kLooks[0]);
    });
    world.resources().add_template(DanceSetup::kOpponentTemplate, [](ws::World& w) -> GameObject& {
        return build_character(w, "M_female", kLooks[1]);
    });
    register_pictures(world);
}

// Needs the assets registered beforehand. The stage comes first because its renderers and spots
// are passed on, and DanceScene is created before the panels because they write into its fields
// and bind their buttons to it.
void build_tennis_result(ws::World& world) {
    const Stage stage = build_stage(world);

    GameObject& ads = world.create_object("orrinAds");
    auto& check = ads.add_component<orrinAds>();
    check.PlayVideoCount = AdSettings::current().PlayVideoCount;
    check.PlayRewardedCount = AdSettings::current().PlayRewardedCount;
    check.RewardText = orrinAds::kDefaultRewardText;

    GameObject& manager = world.create_object("DanceScene");
    auto& scene = manager.add_component<DanceScene>();
    scene.ADSOrrin = &ads;
    scene.renderers = stage.recoloured;
    scene.winMat = Color::rgb8(250, 196, 70);
    scene.loseMat = Color::rgb8(96, 108, 132);
    scene.duration = 5.0f;
    scene.nextScene = scene_names::kTennisTour; // a win goes on to the arcade tour
    scene.idle = standing_controller();
    scene.indicatorSpeed = 220.0f;
    scene.revealDelay = 0.4f;
    scene.tournamentPanelDuration = 2.0f;
    // Copies the records in table order, so a tournament's index here is also its cup's index.
    scene.tournamentNames.assign(kTournaments.begin(), kTournaments.end());

    GameObject& win = world.create_object("WinAudio");
    scene.winAudio = &win.add_component<ws::AudioSource>();
    scene.winAudio->clip = ui::clip(world, "Audio/winAudio");
    GameObject& lose = world.create_object("LoseAudio");
    scene.loseAudio = &lose.add_component<ws::AudioSource>();
    scene.loseAudio->clip = ui::clip(world, "Audio/loseAudio");

    GameObject& setup = world.create_object("DanceSetup");
    // The fields are set after the component is added, so this relies on awake running only later:
    // DanceSetup uses the positions and the controller when it wakes.
    auto& dancers = setup.add_component<DanceSetup>();
    dancers.playerPosition = stage.player_spot;
    dancers.opponentPosition = stage.opponent_spot;
    dancers.danceController = dance_controller();

    GameObject& canvas = ui::canvas(world);
    // The watch overlay, the main panel and the ladder share this canvas; the transition makes its
    // own so that it can lie above them all.
    scene.WC = &kit::watch_controller_with_overlay(world, canvas);
    build_main_panel(canvas, scene);
    build_ladder(canvas, scene);
    build_transition(world, scene);
}

// ---------------------------------------------------------------- registration


// The result screen, its character templates and its pictures.
void register_tennis_result_scenes(ws::World& world) {
    // The assets are registered at once, while the builder is only stored under the scene's name
    // and runs when that scene is loaded. By then the portraits it looks up are in place.
    register_tennis_result_assets(world);
    world.scenes().add(scene_names::kTennisResult, build_tennis_result);
}

} // namespace scenes
