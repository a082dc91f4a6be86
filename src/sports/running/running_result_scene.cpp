// The run menu "Running_Result": the chosen runner on its podium, the
// purse, the total distance, mission 0, the runner choice and the start and
// end buttons.

#include "src/sports/running/RunningScene.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/pose_driver.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/ads/AdSettings.h"
#include "src/ads/orrinAds.h"
#include "src/kit/figure.h"
#include "src/kit/ui_builders.h"
#include "src/kit/world_builders.h"
#include "src/sports/running/Game_Manager.h"
#include "src/sports/running/MenuCameraFit.h"
#include "src/sports/running/MenuMenu.h"
#include "src/sports/running/RunnerPoses.h"

namespace scenes {

namespace ui = kit::ui;
namespace build = kit::build;
using build::shape;

namespace {

using L = RunningLayout;
using ws::Color;
using ws::GameObject;
using P = ws::Primitive;

// Shared by the celebration burst, the coin icons, the run note and the mission's reward text, so
// a change here recolours them together.
const Color kCoinGold = Color::rgb8(255, 205, 40);

// The menu's runners: standing, cheering ("victory"), and back to standing
// when "isIdle" is set.
std::shared_ptr<const ws::AnimatorController> menu_runner_controller() {
    namespace a = run_anim;
    namespace p = kit::pose;
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = "MenuRunner";
    c->add_bool(a::kIsIdle);
    using running_pose::wave;
    using ws::Curve;
    // At ease: the weight shifts from foot to foot, the shoulders turn a
    // little to look around, the arms hang loose and breathe.
    const float ease = 2.0f;
    // Right and left arm roll mirror each other (6 and -6), and the elbows hold a constant bend.
    // The remaining joints sway over the same 2 s loop, some with a phase offset so that they do
    // not move in step.
    c->add_state("Idle", ease, true)
        .with_pose(p::kArmRRoll, wave(ease, 6.0f, 2.0f))
        .with_pose(p::kArmLRoll, wave(ease, -6.0f, 2.0f))
        .with_pose(p::kElbowR, -12.0f)
        .with_pose(p::kElbowL, -12.0f)
        .with_pose(p::kHipsYaw, wave(ease, 0.0f, 10.0f))
        .with_pose(p::kSide, wave(ease, 0.0f, 2.0f, 0.25f))
        .with_pose(p::kLean, wave(ease, 1.0f, 1.0f, 0.0f, 2))
        .with_pose(p::kHeadPitch, wave(ease, 0.0f, 3.0f, 0.5f));
    // A jump for joy each 0.8 s: a dip, up with both fists punching the
    // sky in turn and the head back, down again onto bent legs.
    c->add_state(a::kVictoryState, 0.8f, true)
        .with_pose("drop", Curve{{0.0f, 0.0f}, {0.12f, -0.06f}, {0.3f, 0.16f}, {0.5f, 0.0f}, {0.6f, -0.03f},
                                 {0.8f, 0.0f}})
        .with_pose(p::kLean, Curve{{0.0f, -4.0f}, {0.12f, 12.0f}, {0.3f, -8.0f}, {0.6f, 6.0f}, {0.8f, -4.0f}})
        .with_pose(p::kLegL, Curve{{0.0f, 0.0f}, {0.12f, -10.0f}, {0.3f, 8.0f}, {0.45f, -20.0f}, {0.8f, 0.0f}})
        .with_pose(p::kLegR, Curve{{0.0f, 0.0f}, {0.12f, -10.0f}, {0.3f, -25.0f}, {0.45f, 6.0f}, {0.8f, 0.0f}})
        .with_pose(p::kArmRPitch, Curve{{0.0f, -150.0f}, {0.12f, -110.0f}, {0.3f, -178.0f}, {0.55f, -140.0f},
                                        {0.8f, -150.0f}})
        .with_pose(p::kArmLPitch, Curve{{0.0f, -175.0f}, {0.12f, -130.0f}, {0.3f, -150.0f}, {0.55f, -178.0f},
                                        {0.8f, -175.0f}})
        .with_pose(p::kElbowR, Curve{{0.0f, -20.0f}, {0.12f, -70.0f}, {0.3f, -5.0f}, {0.8f, -20.0f}})
        .with_pose(p::kElbowL, Curve{{0.0f, -10.0f}, {0.12f, -70.0f}, {0.3f, -30.0f}, {0.55f, -5.0f}, {0.8f, -10.0f}})
        .with_pose(p::kHeadPitch, Curve{{0.0f, -12.0f}, {0.12f, 4.0f}, {0.3f, -20.0f}, {0.8f, -12.0f}});
    // The curves of the victory state end at 0.8 s on the value they have at 0 (the right arm's
    // pitch is -150 at both), so the loop repeats without a jerk. Keep the first and last keys
    // equal when editing them.
    c->default_state = "Idle";
    // This is the controller's one transition. Nothing leads from "Idle" to the victory state, so
    // a cheer has to be started by playing that state directly, and it loops until "isIdle" is
    // set.
    c->add_transition(a::kVictoryState, "Idle", 0.3f).when_true(a::kIsIdle);
    return c;
}

GameObject& build_celebration(ws::World& world) {
    // Runs as the builder of a registered template, so building the menu scene itself creates no
    // burst.
    GameObject& o = kit::build::burst(world, kCelebrationTemplate,
                                      {80, 4.0f, 0.4f, kCoinGold, Color{1.0f, 0.4f, 0.8f, 0.0f}, 2.0f, 0.08f});
    o.set_tag(kCelebrationTag);
    // It stays until the reward is collected or the runner changes.
    o.get_component<ws::ParticleBurst>()->destroy_object_when_done = false;
    return o;
}

// Pointers to objects that the world holds; the struct owns nothing. The position in runners is
// the runner's number, the same 0 or 1 that the save record keeps as chrIndex.
struct Podium {
    std::vector<GameObject*> runners;
    ws::Transform* base = nullptr;
};

Podium build_podium(ws::World& world) {
    Podium p;
    GameObject& podium = world.create_object("Podium");
    // The stand is centred at y 0.15 and the runners are placed at 0.3, twice that. Changing the
    // stand's height means moving the runners too, or they float above it or sink into it.
    shape(world, "Stand", P::Cylinder, Color::rgb8(70, 110, 170), {0, 0.15f, 0}, {1.6f, 0.15f, 1.6f},
          podium.transform());
    shape(world, "Floor", P::Plane, Color::rgb8(34, 50, 82), {0, 0, 0}, {3, 1, 3}, podium.transform());
    // Both figures share this one constant controller, so an edit to its states changes both
    // runners.
    const auto controller = menu_runner_controller();
    // Fields left out keep FigureLook's defaults, as skin, sleeves and height do for runner 0.
    // Another look also needs a larger loop bound below, a price in kCharacterCost and a higher
    // SaveSystem::kRunners.
    const kit::FigureLook looks[2] = {
        {.shirt = Color::rgb8(255, 120, 30), .trousers = Color::rgb8(30, 40, 90), .hair = Color::rgb8(50, 30, 20)},
        {.skin = Color::rgb8(190, 140, 100), .shirt = Color::rgb8(40, 200, 170), .trousers = Color::rgb8(20, 20, 30),
         .hair = Color::rgb8(20, 20, 20), .sleeves = true, .height = 1.75f},
    };
    // Both runners get the same spot on the stand, so they would overlap if shown together.
    for (int i = 0; i < 2; ++i) {
        kit::Figure f = kit::humanoid(world, "Runner" + std::to_string(i), looks[i], controller, &podium.transform());
        f.root->transform().set_local_position({0, 0.3f, 0});
        f.root->transform().set_local_euler_angles({0, 180.0f, 0}); // facing the camera
        // Ties the "drop" track of the victory state to the height of the whole figure; without it
        // the jump would move limbs but never leave the stand. As an offset it adds to the resting
        // 0.3: the peak of 0.16 lifts the root to 0.46, and the dip of -0.06 lowers it to 0.24.
        f.pose->bind("drop", f.root->transform(), ws::PoseDriver::Channel::PositionY, ws::PoseDriver::Mode::Offset);
        p.runners.push_back(f.root);
    }
    // An empty marker 0.9 above the runners' feet (1.2 against 0.3), handed to the menu as its
    // Base.
    GameObject& base = world.create_object("Base", &podium.transform());
    base.transform().set_local_position({0, 1.2f, 0});
    p.base = &base.transform();
    return p;
}

// A titled box on the canvas.
GameObject& card(GameObject& parent, const std::string& name, const ui::Box& box) {
    return ui::image(parent, name, box, Color{0, 0, 0, 0.45f}, ui::kCardSprite).game_object();
}

} // namespace

// Builds the scene from the back to the front: celebration template, light, camera, managers,
// podium, menu component, then the canvas. The podium comes before the menu because the menu takes
// its runner list and base from it, and the menu before the canvas because labels are stored in
// its fields and buttons call its methods.
RunMenuRefs build_running_result(ws::World& world) {
    RunMenuRefs refs;
    // The lambda captures nothing and receives the world as an argument, so it can be kept and run
    // long after this function has returned.
    world.resources().add_template(kCelebrationTemplate, [](ws::World& w) -> GameObject& { return build_celebration(w); });

    GameObject& sun = world.create_object("Directional Light");
    sun.transform().set_euler_angles({40.0f, 150.0f, 0.0f});
    sun.add_component<ws::DirectionalLight>();
    GameObject& camera = world.create_object("Main Camera");
    camera.set_tag("MainCamera");
    // From z -4.6 and height 1.5, a downward tilt of 8 degrees drops the line of sight by about
    // 0.65 at the podium's axis, so it meets the runner's body near y 0.85. Position, tilt and
    // field of view have to be tuned together.
    camera.transform().set_position({0.0f, 1.5f, -4.6f});
    camera.transform().set_euler_angles({8.0f, 0.0f, 0.0f});
    auto& lens = camera.add_component<ws::Camera>();
    lens.field_of_view = 40.0f;
    lens.background_color = ui::kHousePalette.bg_001;
    camera.add_component<ws::AudioListener>();
    camera.add_component<MenuCameraFit>();

    Game_Manager::Ensure(world);
    GameObject& ads = world.create_object("orrinAds");
    auto& check = ads.add_component<orrinAds>();
    // The counts are taken from the current settings as the scene is built; a later change of the
    // settings does not reach this component by itself.
    check.PlayVideoCount = AdSettings::current().PlayVideoCount;
    check.PlayRewardedCount = AdSettings::current().PlayRewardedCount;
    check.RewardText = "Watch to the end to keep running";

    const Podium podium = build_podium(world);

    GameObject& holder = world.create_object(kMenuName);
    holder.add_component<ws::AudioSource>();
    auto& menu = holder.add_component<MenuMenu>();
    refs.menu = &menu;
    menu.Ads = &ads;
    // Runners and prices are matched by position: characterCost[0] belongs to "Runner0" and
    // characterCost[1] to "Runner1". Reordering one list needs the same change in the other.
    menu.Characters = podium.runners;
    menu.characterCost.assign(L::kCharacterCost.begin(), L::kCharacterCost.end());
    menu.animationTime = L::kAnimationTime;
    menu.Particle = kCelebrationTemplate;
    menu.Base = podium.base;
    menu.BGM_Running = ui::clip(world, "Audio/BGM_Running");
    menu.CoinCount = ui::clip(world, "Audio/CoinCount");
    menu.Wow = ui::clip(world, "Audio/Wow");

    GameObject& canvas = ui::canvas(world, kMenuCanvas);
    // The click handlers outlive this function, so they copy this pointer instead of referring to
    // a local. The menu object must therefore exist as long as its buttons can be pressed.
    MenuMenu* m = &menu;

    // The purse, top left, and the distance of all runs, top right.
    // Each card has the latest run's figure under its total.
    GameObject& purse = card(canvas, "Purse", ui::anchored({0, 1}, 24, -24, 300, 126));
    // Three rows share the card's height of 126: the latest figure from 6 to 36, the total from 38
    // to 86 and the caption from 88 to 118. The distance card uses the same rows, so the two stay
    // level.
    ui::label(purse, "Caption", "Purse", ui::anchored({0, 1}, 20, -8, 200, 30), ui::kSmallSize);
    ui::image(purse, "Coin", ui::anchored({0, 0}, 20, 44, 36, 36), kCoinGold, ui::kButtonSprite);
    menu.coinsText = &ui::label(purse, "coinsText", "0", ui::anchored({0, 0}, 66, 38, 220, 48), ui::kHeadingSize,
                                ui::kHousePalette.text_002, ws::TextAnchor::MiddleLeft);
    menu.LastCoinsText = &ui::label(purse, "LastCoins", "", ui::anchored({0, 0}, 20, 6, 260, 30), ui::kSmallSize,
                                    ui::kHousePalette.text_001, ws::TextAnchor::MiddleLeft);
    GameObject& distance = card(canvas, "Distance", ui::anchored({1, 1}, -24, -24, 300, 126));
    ui::label(distance, "Caption", "Total distance", ui::anchored({0, 1}, 20, -8, 260, 30), ui::kSmallSize);
    menu.RunText = &ui::label(distance, "RunText", "0 m ", ui::anchored({0, 0}, 20, 38, 260, 48), ui::kHeadingSize,
                              ui::kHousePalette.text_002, ws::TextAnchor::MiddleLeft);
    menu.LastRunText = &ui::label(distance, "LastRun", "", ui::anchored({0, 0}, 20, 6, 260, 30), ui::kSmallSize,
                                  ui::kHousePalette.text_001, ws::TextAnchor::MiddleLeft);
    // Why "Run!" did not start a run, under the cards.
    menu.RunNote = &ui::label(canvas, "RunNote", "", ui::top(170, 660, 40), ui::kBodySize, kCoinGold);

    // The runner choice around the podium, its price under it.
    GameObject& runner = ui::rect(canvas, "Runner", ui::centered(0, 0, 520, 420));
    ui::button(runner, "Btn_Prev", "<", ui::anchored({0, 0.5f}, 0, 0, 80, 80), "MenuMenu.ChangeCharacter",
               [m] { m->ChangeCharacter(-1); }, ui::kHousePalette.spot_002);
    ui::button(runner, "Btn_Next", ">", ui::anchored({1, 0.5f}, 0, 0, 80, 80), "MenuMenu.ChangeCharacter",
               [m] { m->ChangeCharacter(1); }, ui::kHousePalette.spot_002);
    // Icon and price form one row around the middle: the icon spans -75 to -45, the price -40 to
    // 100, and both are centred 25 above the lower edge. The icon is kept as a game object, which
    // lets it be switched on and off as a whole.
    menu.CoinImage = &ui::image(runner, "CoinImage", ui::anchored({0.5f, 0}, -60, 10, 30, 30), kCoinGold,
                                ui::kButtonSprite).game_object();
    menu.ChrCost = &ui::label(runner, "ChrCost", "", ui::anchored({0.5f, 0}, 30, 4, 140, 42), ui::kHeadingSize,
                              ui::kHousePalette.text_002);

    // Mission 0, bottom left.
    GameObject& mission = card(canvas, "Mission", ui::anchored({0, 0}, 24, 24, 420, 250));
    ui::label(mission, "Caption", "Mission", ui::anchored({0, 1}, 20, -8, 200, 30), ui::kSmallSize);
    // Each mission list gets one element here, which becomes index 0, the number the "Collect" and
    // "New" buttons pass on. A second mission would need an entry in all five lists.
    menu.missionDescription.push_back(&ui::label(mission, "missionDescription", "",
                                                 ui::anchored({0, 1}, 12, -40, 396, 40), ui::kBodySize,
                                                 ui::kHousePalette.text_002, ws::TextAnchor::MiddleLeft));
    menu.missionProgress.push_back(&ui::label(mission, "missionProgress", "", ui::anchored({0, 1}, 20, -84, 380, 36),
                                              ui::kBodySize, ui::kHousePalette.text_001, ws::TextAnchor::MiddleLeft));
    menu.missionReward.push_back(&ui::label(mission, "missionReward", "", ui::anchored({0, 1}, 20, -122, 380, 36),
                                            ui::kBodySize, kCoinGold, ws::TextAnchor::MiddleLeft));
    ws::Button& reward = ui::button(mission, "RewardButton", "", ui::anchored({0, 0}, 16, 16, 220, 70),
                                    "MenuMenu.GetReward", [m] { m->GetReward(0); });
    // The button's own title is hidden because a caption, a coin and an amount take its place.
    // This relies on ui::button naming the title child "Text".
    reward.game_object().transform().find("Text")->game_object().set_active(false);
    ui::label(reward.game_object(), "Caption", "Collect", ui::anchored({0, 0.5f}, 12, 0, 100, 40), ui::kBodySize,
              Color::white(), ws::TextAnchor::MiddleLeft);
    ui::image(reward.game_object(), "Coin", ui::anchored({1, 0.5f}, -86, 0, 26, 26), kCoinGold, ui::kButtonSprite);
    // In the 220 wide button the amount spans 136 to 212, just right of the coin at 108 to 134.
    // Aligned right, it grows towards the coin as digits are added.
    menu.missinButtonReward.push_back(&ui::label(reward.game_object(), "missinButtonReward", "",
                                                 ui::anchored({1, 0.5f}, -8, 0, 76, 40), ui::kBodySize,
                                                 Color::white(), ws::TextAnchor::MiddleRight));
    // The button starts hidden, and the list below holds its game object, so switching that on
    // brings caption, coin and amount back together.
    reward.game_object().set_active(false);
    menu.RewardButton.push_back(&reward.game_object());
    ui::button(mission, "Btn_Reload", "New", ui::anchored({1, 0}, -16, 16, 150, 70), "MenuMenu.Reload",
               [m] { m->Reload(0); }, ui::kHousePalette.spot_002);

    // Start and end, bottom right.
    ui::button(canvas, "Btn_Start", "Run!", ui::anchored({1, 0}, -24, 110, 240, 90), "MenuMenu.StartRun",
               [m] { m->StartRun(); });
    // Spans 24 to 94 above the lower edge, which leaves 16 units below "Run!" at 110; a taller
    // button here needs that one moved up.
    ui::button(canvas, "Btn_End", "Home", ui::anchored({1, 0}, -24, 24, 240, 70), "MenuMenu.EndRun",
               [m] { m->EndRun(); }, ui::kHousePalette.spot_002);
    return refs;
}

} // namespace scenes
