#include "src/sports/tennis/TennisScene.h"

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/kit/Crowd.h"
#include "src/kit/Feedback.h"
#include "src/kit/GroundShadow.h"
#include "src/kit/Menu.h"
#include "src/kit/Reflow.h"
#include "src/kit/figure.h"
#include "src/kit/hud.h"
#include "src/kit/sound_bank.h"
#include "src/shell/MenuManager3.h"
#include "src/kit/SoundFX.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/ui_builders.h"
#include "src/kit/watch_overlay.h"
#include "src/kit/world_builders.h"
#include "src/sports/tennis/CameraAspectRatioScaler.h"
#include "src/kit/CollisionParticleEffect.h"
#include "src/kit/CollisionParticleEffect1.h"
#include "src/sports/tennis/CollisionRacket.h"
#include "src/sports/tennis/CourtEffects.h"
#include "src/sports/tennis/Load_Text_Tennis.h"
#include "src/sports/tennis/PointCall.h"
#include "src/sports/tennis/StrokePoser.h"
#include "src/sports/tennis/TennisEffect.h"
#include "src/sports/tennis/TennisPoses.h"
#include "src/sports/tennis/Tennis_Ball.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "src/sports/tennis/Tennis_Enemy.h"
#include "src/sports/tennis/Tennis_Player.h"
#include "src/sports/tennis/Tennis_Pool.h"
#include "src/sports/tennis/Tennis_Tarket.h"
#include "src/sports/tennis/TennisVenue.h"

namespace scenes {

namespace ui = kit::ui;
namespace build = kit::build;


namespace {

using L = TennisLayout;
using S = TennisScene;
using Venue = TennisVenueLayout;
using build::shape;
using build::zone;
using ws::Color;
using ws::GameObject;
using ws::Vector3;

// The camera fitter's zoom on a screen narrower than 16:9 (see the camera).
constexpr Vector3 kCameraFit{0.0f, -2.0f, 6.8f};

const Color kBallYellow = Color::rgb8(214, 240, 60);
const Color kSkin = Color::rgb8(238, 196, 156);

// ---------------------------------------------------------------- templates

GameObject& build_ball(ws::World& world) {
    GameObject& ball = shape(world, S::kBallTemplate, ws::Primitive::Sphere, kBallYellow, Vector3::zero(),
                             Vector3::one() * (L::kBallRadius * 2.0f));
    ball.set_tag(S::kBallTag);
    auto& sphere = ball.add_component<ws::SphereCollider>(); // 0.5 of the scaled object: kBallRadius
    sphere.set_is_trigger(true);
    ball.add_component<ws::AudioSource>();
    auto& trail = ball.add_component<ws::TrailRenderer>();
    trail.time = 0.25f;
    trail.start_width = 0.09f;
    trail.end_width = 0.0f;
    trail.start_color = Color{0.95f, 1.0f, 0.6f, 0.8f};
    trail.end_color = Color{0.95f, 1.0f, 0.6f, 0.0f};
    auto& tb = ball.add_component<Tennis_Ball>();
    tb.Target = S::kTargetTemplate;
    tb.Tennis_BallBounce = ui::clip(world, "Audio/Tennis_BallBounce");
    tb.Tennis_Hit01 = ui::clip(world, "Audio/Tennis_Hit01");
    tb.Wow = ui::clip(world, "Audio/Wow");
    ball.add_component<TennisEffect>().chalk = S::kChalkDust;
    kit::ground_shadow(ball, 0.09f).fade_height = 4.0f;
    ball.add_component<CollisionParticleEffect1>().effect = S::kHitEffect;
    return ball;
}

// A flat disc on the ground at the hit point; the object itself stands 1 m
// higher (the ball spawns it at the hit point + 1 in y) and its trigger
// reaches from the ground to 2 m, so the player's body fits in it.
GameObject& build_target(ws::World& world) {
    GameObject& marker = world.create_object(S::kTargetTemplate);
    auto& box = marker.add_component<ws::BoxCollider>();
    box.set_size({0.7f, 2.0f, 0.7f});
    box.set_is_trigger(true);
    ws::MeshRenderer* disc = shape(world, "Disc", ws::Primitive::Cylinder, Color{1.0f, 0.85f, 0.2f, 0.7f}, {0.0f, -0.985f, 0.0f},
                       {0.55f, 0.005f, 0.55f}, &marker.transform())
                     .get_component<ws::MeshRenderer>();
    disc->lit = false;
    marker.add_component<Tennis_Tarket>();
    return marker;
}

// ---------------------------------------------------------------- characters

// The player's swing starts as the ball comes within kSwingWindow of the
// racket's volume; a rally's ball covers that in a few frames, and there the
// figure's racket meets it.
constexpr float kPlayerContactSeconds = 0.06f;

// A player: the kit's figure in shorts, the racket in its right hand, and
// the capsule the markers feel on its root. It faces its own +z.
GameObject& build_character(ws::World& world, const std::string& name, const std::string& tag,
                          const kit::FigureLook& look, Vector3 position, float yaw,
                          std::shared_ptr<const ws::AnimatorController> controller) {
    const kit::Figure figure = kit::humanoid(world, name, look, std::move(controller));
    GameObject& root = *figure.root;
    root.set_tag(tag);
    root.transform().set_position(position);
    root.transform().set_euler_angles({0.0f, yaw, 0.0f});
    auto& body = root.add_component<ws::CapsuleCollider>(); // what the markers feel
    body.set_radius(0.3f);
    body.set_height(1.8f);
    body.set_center({0.0f, 0.9f, 0.0f});
    root.add_component<ws::AudioSource>();
    kit::ground_shadow(root, 0.45f);

    ws::Transform& hand = *figure.hand_r;
    shape(world, "Handle", ws::Primitive::Cylinder, Color::rgb8(40, 40, 40), {0.0f, -0.12f, 0.0f},
          {0.035f, 0.12f, 0.035f}, &hand);
    GameObject& head = shape(world, "RacketHead", ws::Primitive::Cylinder, Color::rgb8(220, 60, 50),
                             {0.0f, -0.42f, 0.0f}, {0.26f, 0.012f, 0.3f}, &hand);
    head.transform().set_local_euler_angles({0.0f, 0.0f, 90.0f}); // the face stands upright
    return root;
}

// The two players in their colours: bare arms and legs, shirt and shorts.
kit::FigureLook player_look(Color shirt, Color shorts, Color hair) {
    kit::FigureLook look;
    look.skin = kSkin;
    look.shirt = shirt;
    look.trousers = shorts;
    look.hair = hair;
    look.bare_legs = true;
    return look;
}

// ---------------------------------------------------------------- the court

void build_court(ws::World& world, const CourtSurface& surface) {
    GameObject& sun = world.create_object("Directional Light");
    sun.transform().set_euler_angles({55.0f, -30.0f, 0.0f});
    sun.add_component<ws::DirectionalLight>();

    // What is only drawn: the surface, lines, net, fences, stands and people.
    build_tennis_venue(world, surface);

    // The bounce volume "Cort" and the ground "Land" lie under the surface,
    // their tops at it.
    zone(world, "Cort", S::kCourtTag, {0.0f, L::kCourtTop - 0.5f, 0.0f}, {24.0f, 1.0f, 40.0f});
    GameObject& land = zone(world, "Ground", S::kLandTag, {0.0f, L::kCourtTop - 0.5f, 0.0f}, {24.0f, 1.0f, 40.0f});
    // What a landing ball throws up: the surface's own dust.
    const char* dust = surface.kind == CourtSurface::Kind::Clay    ? S::kClayDust
                       : surface.kind == CourtSurface::Kind::Grass ? S::kGrassBits
                                                                   : S::kDustEffect;
    land.add_component<CollisionParticleEffect>().effect = dust;
    land.add_component<CourtEffects>().effects = {dust, S::kChalkDust};

    // Balls flying into the side stands hold the point ("Coin").
    for (const float side : {-1.0f, 1.0f}) {
        zone(world, side < 0 ? "Coin_L" : "Coin_R", S::kCoinTag, {side * (L::kCoinX + 3.0f), 2.5f, 0.0f},
             {6.0f, 5.0f, 40.0f});
    }
}

// ---------------------------------------------------------------- interface

using kit::caption;

struct Hud {
    kit::Hud block; // the activity meter's labels and the level
    ws::Text* centerT = nullptr;
    ws::Text* centerN = nullptr;
    ws::Text* centerM = nullptr;
    ws::Text* centerO = nullptr;
    ws::Text* centerP = nullptr;
    ws::Text* total = nullptr;
    ws::Text* ready = nullptr;
    ws::Text* count = nullptr;
    ws::Text* pointCall = nullptr;
    GameObject* card = nullptr;
};

Hud build_hud(GameObject& game) {
    Hud h;
    // The scoreboard at the top left, under the activity block's row so a
    // portrait screen has room for both: you, the points, the opponent.
    ws::Image& board = ui::image(game, "Scoreboard", ui::anchored({0, 1}, 24, -104, 380, 150), Color{0, 0, 0, 0.45f},
                                 ui::kCardSprite);
    GameObject& b = board.game_object();
    // A tall screen sets the activity block lower: the scoreboard goes above
    // it, at the top left beside the menu column.
    ui::portrait(b, ui::anchored({0, 1}, 24, -24, 380, 150));
    caption(b, "YouLabel", "You", ui::centered(-130, 40, 110, 30), ui::kSmallSize);
    h.centerM = &caption(b, "CenterM", "0", ui::centered(-130, 0, 110, 50), ui::kHeadingSize);
    h.centerT = &caption(b, "CenterT", "VS", ui::centered(0, 0, 110, 50), ui::kBodySize);
    // "Count : Miss" is written every frame as the design has it, but not
    // shown: CenterM and CenterO already show each side's points once.
    h.centerN = &caption(b, "CenterN", "0 : 0", ui::centered(0, 0, 150, 50), ui::kHeadingSize,
                         ui::kHousePalette.text_002);
    h.centerN->game_object().set_active(false);
    caption(b, "CpuLabel", "CPU", ui::centered(130, 40, 110, 30), ui::kSmallSize);
    h.centerO = &caption(b, "CenterO", "0", ui::centered(130, 0, 110, 50), ui::kHeadingSize);
    caption(b, "PointLabel", "Point", ui::centered(-60, -48, 110, 30), ui::kSmallSize);
    h.centerP = &caption(b, "CenterP", "1", ui::centered(10, -48, 50, 30), ui::kBodySize);
    caption(b, "RoundLabel", "of " + std::to_string(L::kRound), ui::centered(70, -48, 80, 30), ui::kSmallSize);

    // The score in the right column, under the level (which hangs under the
    // pause and menu buttons), clear of the activity block at the top centre.
    kit::plate(game, "ScorePlate", ui::anchored({1, 1}, -24, -254, 150, 86));
    caption(game, "ScoreLabel", "Score", ui::anchored({1, 1}, -24, -258, 150, 30), ui::kSmallSize);
    h.total = &caption(game, "Total", "0", ui::anchored({1, 1}, -24, -288, 150, 50), ui::kHeadingSize);

    // The activity meter and the level, where every sport shows them.
    h.block = kit::hud(game, {.level_name = "C_levelNum"});

    // The control mode is chosen on the options screen before the match.
    const char* hint = TennisHint(ws::Input::of(game.world()), Watch_Controller::WatchC);
    kit::plated_caption(game, "Hint", hint, ui::anchored({0.5f, 0}, 0, 16, 560, 52), ui::kSmallSize);

    // The ready countdown.
    GameObject& card = ui::rect(game, "Card", ui::centered(0, 170, 600, 220)); // above the far court
    h.card = &card;
    // "Ready" and the digit side by side, high over the far court, so the
    // digit never stands over the opponent waiting to serve.
    h.ready = &kit::plated_caption(card, "m_Ready", "Ready", ui::centered(-70, 50, 300, 90), ui::kTitleSize,
                                   ui::kHousePalette.text_002);
    h.ready->bold = true;
    h.count = &kit::plated_caption(card, "TimeText", "3", ui::centered(150, 50, 110, 90), ui::kTitleSize);

    // Who won the last point, for a moment, between the countdown and the player.
    h.pointCall = &kit::plated_caption(game, "PointCall", "", ui::centered(0, -10, 420, 64), ui::kHeadingSize,
                                       ui::kHousePalette.text_002);
    // On a tall screen the opponent stands at the middle: the call goes
    // over the near court, between the net and the player.
    for (const char* part : {"PointCall", "PointCall_Plate"}) {
        ui::portrait(game.transform().find(part)->game_object(), ui::centered(0, -180, 420, 64));
    }
    return h;
}

// The end-of-match banner: hidden until its trigger "Show" fires, then it
// drops in and stays.
GameObject& build_banner(GameObject& canvas) {
    // Above the "next" card that opens with it.
    GameObject& banner = ui::rect(canvas, S::kBanner, ui::centered(0, 262, 700, 130));
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = S::kBanner;
    c->add_trigger("Show");
    c->add_state("Hidden", 1.0f, true).with_pose("alpha", 0.0f).with_pose("y", 120.0f);
    c->add_state("Shown", 0.5f).with_pose("alpha", 1.0f).with_pose("y", 0.0f);
    c->default_state = "Hidden";
    c->add_transition("Hidden", "Shown", 0.5f).when_trigger("Show");
    banner.add_component<ws::Animator>(std::move(c));
    ui::image(banner, "Back", ui::fill(), Color{0, 0, 0, 0.55f}, ui::kCardSprite);
    ws::Text& t = ui::label(banner, "Text", "Game Set", ui::fill(), 96, Color::rgb8(255, 210, 60));
    t.bold = true;
    t.shadow = true;
    return banner;
}

} // namespace

const char* TennisHint(const ws::Input* input, bool watch) {
    if (watch) return "Turn your wrist sharply as the ball comes: tilted to the side a stroke, else a smash";
    if (input && input->viewer_active()) return "Swing as the ball comes. Look at Menu to pause.";
    if (input && input->sport_keys()) return "Up: smash   Left / Right: stroke   or swipe while the ball comes";
    return "Swipe as the ball comes: up for a smash, sideways for a stroke";
}

void register_tennis_templates(ws::World& world) {
    ws::Resources& r = world.resources();
    r.add_template(S::kBallTemplate, [](ws::World& w) -> GameObject& { return build_ball(w); });
    r.add_template(S::kTargetTemplate, [](ws::World& w) -> GameObject& { return build_target(w); });
    // The bursts: sparks of a racket's hit, and what a landing ball throws
    // up (pale dust on a hard court; a thicker, slower cloud of clay's red
    // top dressing; a few green bits of grass that fall back at once; a
    // puff of a line's chalk).
    struct Burst {
        const char* name;
        build::BurstLook look;
    };
    static const Burst bursts[] = {
        {S::kHitEffect, {16, 3.5f, 0.6f, Color{1.0f, 0.95f, 0.5f, 1.0f}, Color{1.0f, 0.6f, 0.1f, 0.0f}, 0.35f, 0.05f}},
        {S::kDustEffect, {10, 1.2f, 0.3f, Color{0.85f, 0.85f, 0.9f, 0.7f}, Color{0.85f, 0.85f, 0.9f, 0.0f}, 0.45f, 0.06f}},
        {S::kClayDust, {18, 1.0f, 0.2f, Color{0.85f, 0.5f, 0.3f, 0.85f}, Color{0.8f, 0.45f, 0.28f, 0.0f}, 0.7f, 0.08f}},
        {S::kGrassBits, {8, 1.6f, 2.5f, Color{0.35f, 0.7f, 0.3f, 1.0f}, Color{0.3f, 0.6f, 0.25f, 0.0f}, 0.4f, 0.04f}},
        {S::kChalkDust, {14, 0.9f, 0.1f, Color{1.0f, 1.0f, 1.0f, 0.95f}, Color{1.0f, 1.0f, 1.0f, 0.0f}, 0.6f, 0.07f}},
    };
    for (const Burst& b : bursts) {
        r.add_template(b.name, [&b](ws::World& w) -> GameObject& { return build::burst(w, b.name, b.look); });
    }
}

kit::FigureLook tennis_player_look() {
    return player_look(Color::rgb8(240, 120, 40), Color::rgb8(240, 240, 240), Color::rgb8(90, 60, 30));
}

void build_tennis_p3(ws::World& world) { build_tennis_court(world, tennis_player_look(), hard_court()); }

void build_tennis_court(ws::World& world, const kit::FigureLook& playerLook, const CourtSurface& surface) {
    // Markers update before the controller: they see a ball's end even when
    // the next ball is spawned in the same frame.
    world.set_execution_order("Tennis_Tarket", Tennis_Tarket::kExecutionOrder);

    build_court(world, surface);
    // Spectators on the stands round the court (the far one and both sides),
    // on the venue's tiers; the crowd's murmur, and the big moments' feedback.
    kit::add_crowd(world, {.centre = {0.0f, 0.88f, Venue::kFenceZ}, .yaw = 180.0f, .width = 33.0f, .rows = Venue::kStandSteps,
                           .row_depth = Venue::kStepDepth, .row_rise = Venue::kStepRise, .steps = false});
    for (const float side : {-1.0f, 1.0f}) {
        kit::add_crowd(world, {.centre = {13.6f * side, 0.88f, 0.0f}, .yaw = -90.0f * side, .width = 40.0f, .rows = Venue::kStandSteps,
                               .row_depth = Venue::kStepDepth, .row_rise = Venue::kStepRise, .seed = side > 0 ? 3u : 2u, .steps = false, .voice = false});
    }
    kit::add_ambience(world, kit::kAmbienceCrowd);
    kit::add_feedback(world);

    // The camera behind the player, fitted to the screen's shape.
    GameObject& camera = world.create_object("Main Camera");
    camera.set_tag(S::kMainCameraTag);
    camera.transform().set_position({0.0f, 4.6f, -16.5f});
    camera.transform().set_euler_angles({16.0f, 0.0f, 0.0f});
    auto& lens = camera.add_component<ws::Camera>();
    lens.field_of_view = 55.0f;
    lens.far_clip_plane = 200.0f;
    lens.background_color = surface.sky;
    camera.add_component<ws::AudioListener>();
    // Framed for 16:9; a narrower screen steps the camera back and up, so
    // the whole court stays in view in portrait too: the doubles lines and a
    // player who ran out beyond them (kPlayAreaHalfWidth) at the near
    // baseline. The swings' nudges never bring it closer than that.
    auto& fit = camera.add_component<CameraAspectRatioScaler>();
    fit.ReferenceResolution = {1280.0f, 720.0f};
    fit.ZoomFactor = kCameraFit;
    fit.FitZoom = kCameraFit;

    GameObject& watch = world.create_object("Watch_Controller");
    auto& wc = watch.add_component<Watch_Controller>();

    // The match controller: named "Player" for MenuManager3, tagged "Control".
    GameObject& manager = world.create_object(S::kController);
    manager.set_tag(S::kControlTag);
    manager.add_component<ws::AudioSource>();
    auto& tc = manager.add_component<Tennis_Controller>();
    manager.add_component<Tennis_Pool>();

    // The player, facing the net, with its zones: the racket's hit volume
    // covers the player's reach, and "Area" (swing input is taken, the timing
    // measured) and "SwingZone" (the swing starts) reach a little ahead of it,
    // so that a return depends on the moment of the swing.
    using P = Tennis_Player;
    const SwingStates playerSwings{{P::kTaiStrokeLargerX, P::kTaiStrokeLargerX},
                                   {P::kTaiStrokeSmallerX, P::kTaiStrokeSmallerX}, P::kTaiSmash, false,
                                   kPlayerContactSeconds, P::kSwingSeconds};
    GameObject& player = build_character(world, S::kPlayer, S::kPlayerTag, playerLook,
                                       Tennis_Controller::kPlayerStart, 0.0f,
                                       character_controller("Tennis_Player", playerSwings));
    ws::Transform& pr = player.transform();
    const float racketBack = 0.0f; // at the body
    const float racketFront = racketBack + L::kRacketDepth;
    const float windowFront = racketFront + L::kSwingWindow;
    const float zoneBack = racketBack - L::kSwingZoneBehind;
    zone(world, "Area", S::kAreaTag, {0.0f, L::kSwingHeight * 0.5f, (racketBack + windowFront) * 0.5f},
         {L::kSwingWidth, L::kSwingHeight, windowFront - racketBack}, &pr);
    zone(world, "SwingZone", S::kSwingZoneTag, {0.0f, L::kSwingHeight * 0.5f, (zoneBack + windowFront) * 0.5f},
         {L::kSwingWidth, L::kSwingHeight, windowFront - zoneBack}, &pr);
    GameObject& pracket = zone(world, "PRacket", S::kPlayerRacketTag,
                               {L::kRacketForehand, L::kRacketHeight * 0.5f, (racketBack + racketFront) * 0.5f},
                               {L::kRacketWidth, L::kRacketHeight, L::kRacketDepth}, &pr);
    pracket.add_component<CollisionRacket>();
    auto& tp = player.add_component<Tennis_Player>();
    auto& playerPoser = player.add_component<StrokePoser>();
    playerPoser.anim = player.get_component<ws::Animator>();
    playerPoser.player = &tp;
    tp.Control = &manager;
    tp.cam = &lens;
    tp.Tennis_Scuffs = ui::clip(world, "Audio/Tennis_Scuffs");
    tp.Tennis_step = ui::clip(world, "Audio/Tennis_step");
    tp.Tennis_Swing = ui::clip(world, "Audio/Tennis_Swing");

    // The opponent at the far baseline, facing the player; its racket's hit
    // volume and the zone of its half where it chases the ball.
    using E = Tennis_Enemy;
    const SwingStates enemySwings{{E::kTaiSwingSmallerX, E::kTaiFarSwingSmallerX},
                                  {E::kTaiSwingLargerX, E::kTaiFarSwingLargerX}, E::kTaiServe, true, 0.0f, 0.6f};
    GameObject& enemy = build_character(world, S::kEnemy, S::kEnemyTag,
                                      player_look(Color::rgb8(60, 90, 200), Color::rgb8(30, 30, 40),
                                                  Color::rgb8(30, 24, 22)),
                                      Tennis_Controller::kEnemyStart, 180.0f,
                                      character_controller("Tennis_Enemy", enemySwings));
    GameObject& eracket = zone(world, "Em_Racket", S::kEnemyRacketTag, {0.0f, 0.9f, 0.3f}, {2.6f, 1.8f, 1.2f},
                               &enemy.transform());
    eracket.add_component<CollisionRacket>();
    auto& te = enemy.add_component<Tennis_Enemy>();
    enemy.add_component<StrokePoser>().anim = enemy.get_component<ws::Animator>();
    te.Scene = {.control = &tc, .player = &tp};
    te.Tennis_Scuffs = ui::clip(world, "Audio/Tennis_Scuffs");
    te.Tennis_step = ui::clip(world, "Audio/Tennis_step");
    te.Tennis_Swing = ui::clip(world, "Audio/Tennis_Swing");
    // The opponent starts to chase once the ball is kEnemyChaseZ past the
    // net: at level 1 (3 m/s) it reaches a well-placed return now and then,
    // from level 3 (10 m/s) most of them (docs/tennis.md has the figures).
    const float chaseLength = L::kEnemyAreaEndZ - L::kEnemyChaseZ;
    zone(world, "Enemy_Area", S::kEnemyAreaTag, {0.0f, 2.0f, L::kEnemyChaseZ + chaseLength * 0.5f},
         {18.0f, 4.0f, chaseLength});

    // The interface: the game panel with the heads-up display, the banner,
    // the "next" panel and the quit confirmation on top.
    GameObject& canvas = ui::canvas(world);
    ui::SportPanels trio = ui::sport_panels(canvas, "Take a breath");
    const Hud hud = build_hud(*trio.game);
    GameObject& banner = build_banner(canvas);
    trio.next_message->text = "Press Next to play on.";
    GameObject& nextCard = trio.next->game_object().transform().parent()->game_object();
    // The level row between the message and the Next button.
    caption(nextCard, "LevelLabel", "Level", ui::centered(-40, -40, 120, 50), ui::kBodySize);
    ws::Text& levelNum = caption(nextCard, "levelNum", "0", ui::centered(50, -40, 80, 50), ui::kHeadingSize,
                                 ui::kHousePalette.text_002);
    // The banner shows beside the "next" card, never over it: the card and
    // the confirmation draw, and take touches, above it.
    nextCard.transform().parent()->set_as_last_sibling();
    trio.quit->transform().set_as_last_sibling(); // the confirmation draws and takes touches above "Next"

    // Test mode's watch overlays.
    kit::watch_overlay(canvas, wc);

    auto& call = hud.pointCall->game_object().add_component<PointCall>();
    call.TC = &tc;
    call.label = hud.pointCall;

    auto& countdown = hud.card->add_component<Load_Text_Tennis>();
    countdown.Control = &manager;
    countdown.m_Ready = hud.ready;
    countdown.TimeText = hud.count;

    // The panel switch follows the controller's goNext: the game panel while
    // playing, the "next" panel between games.
    GameObject& switcher = world.create_object("MenuManager");
    auto& mm = switcher.add_component<MenuManager3>();
    mm.CurrentMenu = {trio.game->get_component<Menu>(), trio.next_panel->get_component<Menu>()};

    for (ws::Button* b : {trio.menu, trio.yes, trio.no, trio.next}) ui::click_sound(*b);
    trio.menu->add_listener("Tennis_Controller.GoQuitMenu", [&tc] { tc.GoQuitMenu(); });
    trio.no->add_listener("Tennis_Controller.ReGameMenu", [&tc] { tc.ReGameMenu(); });
    trio.yes->add_listener("Tennis_Controller.Main_Menu", [&tc] { tc.Main_Menu(); });
    trio.next->add_listener("Tennis_Controller.GONext", [&tc] { tc.GONext(); });

    // The controller's scene values.
    tc.Round = L::kRound;
    tc.BEPos = {0.0f, L::kBEPosY, 0.0f};
    tc.HEndPos1 = tc.HEndPos2 = tc.HEndPos3 = {0.0f, L::kHitPointY, 0.0f};
    tc.Ball = S::kBallTemplate;
    tc.PRacket = &pracket;
    tc.PEacket = &eracket;
    tc.Player = &player;
    tc.Enemy = &enemy;
    tc.WCO = &watch;
    tc.Card = hud.card;
    tc.Game = trio.game;
    tc.Quit = trio.quit;
    tc.Next = trio.next_panel;
    tc.matchPoint = banner.get_component<ws::Animator>();
    tc.BGM_Tennis = ui::clip(world, "Audio/BGM_Tennis");
    tc.CenterT = hud.centerT;
    tc.CenterN = hud.centerN;
    tc.CenterM = hud.centerM;
    tc.CenterO = hud.centerO;
    tc.CenterP = hud.centerP;
    tc.Total = hud.total;
    tc.C_levelNum = hud.block.level;
    tc.levelNum = &levelNum;
    tc.Meter.show_on(hud.block.activity);
}

// ---------------------------------------------------------------- registration


// The court, and the ball, marker and effect templates the match spawns.
void register_tennis_scenes(ws::World& world) {
    world.scenes().add(S::kName, build_tennis_p3);
    register_tennis_templates(world);
}

} // namespace scenes
