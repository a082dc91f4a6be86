// Viewer mode: the gaze-dwell sport buttons of the home menu, the preview
// variant, the glance tabs of the records screen, and the camera pieces.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/SceneNames.h"
#include "src/records/Graph_Manager.h"
#include "src/vr/FaceCamera.h"
#include "src/vr/FollowTransform.h"
#include "src/vr/Hover_Main.h"
#include "src/vr/Hover_Main_View.h"
#include "src/vr/Hover_RBtn.h"
#include "src/vr/Hover_View.h"
#include "src/vr/ResponsiveCamera.h"
#include "src/vr/cameraFollow.h"
#include "app/input_script.h"
#include "app/script_hooks.h"
#include "tests/support/headless_world.h"

namespace {

// Steps headless worlds through simulated time and checks what looking at a control does, then
// checks the camera helpers. The menu tests share a fixture that loads the home menu, puts the
// gaze straight on an object through the event system, and reads back bar fill, selection, clicks
// and scene name. Other tests register small scenes of their own, or play a timed gaze script
// across several scenes. Selections live in static members, so they can outlast the objects of a
// scene, while bars and previews belong to the loaded scene.
constexpr const char* kTennisButton = "/Canvas/Game/Sports/Btn_Tennis";
constexpr const char* kGolfButton = "/Canvas/Game/Sports/Btn_Golf";

app::RunOptions viewer() {
    app::RunOptions o;
    o.viewer = true;
    return o;
}

// Each test gets a fresh fixture and so its own viewer world. A failed load in SetUp is fatal, so
// googletest skips the test body rather than running it without a menu.
class GazeMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.load(scene_names::kHomeMenu));
        w.step(2);
    }
    // A null path takes the gaze off everything. A path that matches no object also ends up as
    // null, so a mistyped button looks the same as looking away.
    void gaze(const char* path) { ws::EventSystem::of(w.world())->set_gaze_target(path ? w.find(path) : nullptr); }
    // Looked up on each call, because loading the menu again replaces the objects and a kept
    // pointer would go stale.
    ws::GameObject* shot(int sport) { return w.component<Hover_RBtn>("Hover_RBtn")->Shot[static_cast<size_t>(sport)]; }
    float bar(const char* button) { return w.component<ws::Image>(std::string(button) + "/GazeBar")->fill_amount(); }
    // Counts one-shot sounds played by the Hover_RBtn object since the world was made. The count
    // is never cleared, so it is a running total for the test.
    int clicks() {
        const auto& plays = w.world().system<ws::AudioSystem>()->recording()->plays();
        return static_cast<int>(std::count_if(plays.begin(), plays.end(), [](const ws::AudioPlayRecord& p) {
            return p.source == "Hover_RBtn" && p.one_shot;
        }));
    }
    wstest::HeadlessWorld w{viewer()};
};

TEST_F(GazeMenuTest, TwoSecondsOfGazeOpenTheSportOnceWithOneClick) {
    gaze(kTennisButton);
    w.run_for(1.0);
    // One second of a two-second dwell is 1.0 / 2.0 = 0.5. The tolerance of 0.02 leaves 0.04
    // seconds for frame rounding.
    EXPECT_NEAR(bar(kTennisButton), 0.5f, 0.02f);
    EXPECT_EQ(Hover_RBtn::ShotSN, 1);
    EXPECT_TRUE(Hover_Main::Hover_MB);
    // The preview of the chosen sport stands in the header, alone.
    EXPECT_TRUE(shot(1)->active_self());
    EXPECT_FALSE(shot(5)->active_self());
    // Brings the gaze to 2.1 seconds, just past the dwell, so the click must have sounded by now.
    w.run_for(1.1);
    EXPECT_EQ(clicks(), 1);
    // The scene change may come some time after the click, so the test waits up to five seconds
    // for it.
    ASSERT_TRUE(w.step_until([&] { return w.world().scene_name() == scene_names::kTennis; }, 5.0));
}

TEST_F(GazeMenuTest, LookingAwayEmptiesTheBarAndLookingBackStartsAgain) {
    gaze(kTennisButton);
    w.run_for(1.5);
    gaze(nullptr);
    w.step(2);
    EXPECT_EQ(bar(kTennisButton), 0.0f);
    gaze(kTennisButton);
    w.run_for(1.0);
    EXPECT_NEAR(bar(kTennisButton), 0.5f, 0.02f);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(w.world().scene_name(), scene_names::kHomeMenu);
}

TEST_F(GazeMenuTest, ALongerWaitTimeTakesLonger) {
    // Set after the menu has started, so this also checks that the wait is read while the menu
    // runs.
    w.component<Hover_RBtn>("Hover_RBtn")->waitTime = 4.0f;
    gaze(kGolfButton);
    w.run_for(3.0);
    // 3.0 of 4.0 seconds is 0.75. The default two-second wait would already have clicked by now.
    EXPECT_NEAR(bar(kGolfButton), 0.75f, 0.02f);
    EXPECT_EQ(clicks(), 0);
    w.run_for(1.1);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(GazeMenuTest, TheSelectionOutlivesTheMenu) {
    gaze(kGolfButton);
    // Two frames are far short of the dwell: the selection is made as the gaze enters the card,
    // not when the bar fills.
    w.step(2);
    ASSERT_TRUE(w.load(scene_names::kHomeMenu));
    w.step(2);
    EXPECT_EQ(Hover_RBtn::ShotSN, 5);
    EXPECT_FALSE(Hover_Main::Hover_MB); // cleared when the menu starts
    EXPECT_TRUE(shot(5)->active_self());
    EXPECT_FALSE(shot(1)->active_self());
}

// The preview pair fills and clicks but opens nothing; its selection is its own.
TEST(GazePreview, FillsClicksOnceAndStays) {
    wstest::HeadlessWorld w{viewer()};
    w.world().scenes().add("Preview", [](ws::World& world) {
        ws::GameObject& canvas = world.create_object("Canvas");
        ws::GameObject& driver = world.create_object("Hover_View");
        driver.add_component<ws::AudioSource>();
        auto& bars = driver.add_component<Hover_View>();
        // A silent clip is enough, since the test finds the click in the recording by the clip's
        // name.
        bars.SFXBtnClick = std::make_shared<ws::AudioClip>("Click", std::vector<float>(441, 0.0f));
        for (int i = 0; i < vr::kSports; ++i) {
            ws::GameObject& b = world.create_object("Btn_" + std::to_string(i), &canvas.transform());
            // The button's number must match its slot in BtnBar and Shot, as the number picks
            // which bar fills and which preview shows.
            b.add_component<Hover_Main_View>().ShotN = i;
            bars.BtnBar[static_cast<size_t>(i)] = &b.add_component<ws::Image>();
            bars.Shot[static_cast<size_t>(i)] = &world.create_object("Shot_" + std::to_string(i));
        }
    });
    ASSERT_TRUE(w.load("Preview"));
    w.step();
    Hover_Main_View* button = w.component<Hover_Main_View>("Btn_3");
    ws::PointerEvent glance;
    glance.source = ws::PointerSource::Gaze;
    // The enter event is handed over directly and no exit event follows, so the button stays
    // hovered for the whole run below.
    button->on_pointer_enter(glance);
    EXPECT_EQ(Hover_View::ShotSN, 3);
    // A selection shared between the two pairs would read 3 here.
    EXPECT_EQ(Hover_RBtn::ShotSN, 0); // the menu's own selection is untouched
    w.run_for(3.0);
    EXPECT_EQ(w.component<ws::Image>("Btn_3")->fill_amount(), 1.0f);
    EXPECT_EQ(w.world().scene_name(), "Preview");
    const Hover_View* bars = w.component<Hover_View>("Hover_View");
    EXPECT_TRUE(bars->Shot[3]->active_self());
    EXPECT_FALSE(bars->Shot[0]->active_self());
    const auto& plays = w.world().system<ws::AudioSystem>()->recording()->plays();
    // Exactly one click after three seconds shows that a bar which stays full does not click again
    // on later frames.
    EXPECT_EQ(std::count_if(plays.begin(), plays.end(), [](const auto& p) { return p.clip == "Click"; }), 1);
}

TEST(GazeRecords, AGlanceAtATabShowsItsGraphAndHighlightsOnlyIt) {
    wstest::HeadlessWorld w{viewer()};
    ASSERT_TRUE(w.load(scene_names::kRecord));
    w.step(2);
    ws::EventSystem::of(w.world())->set_gaze_target(w.find("/Canvas/Tabs/Tab_Bowling"));
    // Two frames are enough because a tab answers the glance itself, without a dwell.
    w.step(2);
    const Graph_Manager* gm = w.world().find_object_of_type<Graph_Manager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Ri, 6);
    for (int i = 0; i < Graph_Manager::kGraphs; ++i) {
        EXPECT_EQ(gm->ActBtn[static_cast<size_t>(i)]->active_self(), i == 6) << "highlight " << i;
    }
}

TEST(ResponsiveCameraTest, OneCameraAndOneListenerFollowTheScreenShape) {
    wstest::HeadlessWorld w;
    w.world().scenes().add("Cams", [](ws::World& world) {
        auto make = [&](const char* name) -> ws::Camera& {
            ws::GameObject& o = world.create_object(name);
            o.add_component<ws::AudioListener>();
            return o.add_component<ws::Camera>();
        };
        ws::Camera& portrait = make("Portrait");
        ws::Camera& landscape = make("Landscape");
        auto& rc = world.create_object("Rig").add_component<ResponsiveCamera>();
        rc.PortraitCamera = &portrait;
        rc.LandscapeCamera = &landscape;
    });
    ASSERT_TRUE(w.load("Cams"));
    struct Case {
        int width, height;
        bool portrait;
    };
    // A square screen counts as portrait: the landscape camera needs the width to be greater than
    // the height, so 1024 by 1024 keeps the portrait pair on.
    for (const Case c : {Case{1280, 720, false}, Case{720, 1280, true}, Case{1024, 1024, true}}) {
        w.input().set_screen_size(c.width, c.height);
        w.step();
        EXPECT_EQ(w.component<ws::Camera>("Portrait")->enabled(), c.portrait) << c.width << "x" << c.height;
        EXPECT_EQ(w.component<ws::AudioListener>("Portrait")->enabled(), c.portrait);
        EXPECT_EQ(w.component<ws::Camera>("Landscape")->enabled(), !c.portrait);
        EXPECT_EQ(w.component<ws::AudioListener>("Landscape")->enabled(), !c.portrait);
    }
}

TEST(CameraPieces, FollowAlongZFollowSmoothlyAndFaceTheViewer) {
    wstest::HeadlessWorld w;
    w.world().scenes().add("Pieces", [](ws::World& world) {
        ws::GameObject& player = world.create_object("Runner");
        player.set_tag("Player");
        player.transform().set_position({0, 0, 0});
        ws::GameObject& cam = world.create_object("Main Camera");
        cam.set_tag("MainCamera");
        cam.add_component<ws::Camera>();
        cam.transform().set_position({1, 3, -5});
        cam.add_component<cameraFollow>();
        ws::GameObject& follower = world.create_object("Follower");
        auto& f = follower.add_component<FollowTransform>();
        f.targetTransform = &player.transform();
        f.faceForward = true;
        ws::GameObject& label = world.create_object("Label");
        label.transform().set_position({4, 2, 12});
        label.add_component<FaceCamera>();
    });
    ASSERT_TRUE(w.load("Pieces"));
    // The runner is still at the origin in this frame and moves afterwards, so the distance the
    // camera keeps is the one from the starting positions.
    w.step();
    ws::Transform& player = w.find("Runner")->transform();
    player.set_position({2, 1, 10});
    // Without this turn the follower would already face the runner's way, and the check on its
    // forward direction would prove nothing.
    player.set_euler_angles({0, 90, 0});
    w.run_for(1.0);
    // The camera keeps its height and side, and its distance along z.
    const ws::Vector3 cam = w.find("Main Camera")->transform().position();
    EXPECT_FLOAT_EQ(cam.x, 1.0f);
    EXPECT_FLOAT_EQ(cam.y, 3.0f);
    // The camera starts 5 behind the runner along z, so a runner at z 10 puts it at 10 - 5 = 5.
    // The runner's moves to x 2 and y 1 leave it at x 1 and y 3.
    EXPECT_FLOAT_EQ(cam.z, 5.0f);
    // The follower has settled on the runner and looks where it looks.
    const ws::Transform& follower = w.find("Follower")->transform();
    // The runner jumped about 10.2 units, so one second of smoothing must close nearly all of that
    // gap.
    EXPECT_NEAR((follower.position() - player.position()).magnitude(), 0.0f, 0.01f);
    EXPECT_NEAR(ws::Vector3::dot(follower.forward(), player.forward()), 1.0f, 1e-4f);
    // The label's forward points away from the camera along the sight line.
    const ws::Transform& label = w.find("Label")->transform();
    const ws::Vector3 sight = (label.position() - cam).normalized();
    // From the camera at (1, 3, 5) to the label at (4, 2, 12) the sight line is (3, -1, 7) before
    // scaling. A label turned towards the camera would give -1 instead of 1.
    EXPECT_NEAR(ws::Vector3::dot(label.forward(), sight), 1.0f, 1e-4f);
}

} // namespace

namespace {

// A viewer script that only gazes: it rests on controls, the engine clicks
// them after the dwell, and the sport buttons fill their own bars.
TEST(GazeTour, OnlyLookingReachesTheMatchTheLaneAndTheGraphs) {
    wstest::HeadlessWorld w{viewer()};
    // Each command leaves the gaze where it is until the next one. The gaps must cover the dwell
    // and then the panel or scene change, or the next path would be looked up before its control
    // is there.
    const std::string script = R"(
0.5 gaze /Canvas/Game/Sports/Btn_Tennis
5.0 gaze /Canvas/Game/Btn_Menu
8.0 gaze /Canvas/Quit/Card/Btn_Yes
12.0 gaze /Canvas/Game/Sports/Btn_Bowling
17.0 gaze /Canvas/Panel_Game/Btn_Menu
20.0 gaze /Canvas/Quit/Card/Btn_Yes
24.0 gaze /Canvas/Game/Bar/Btn_Record
27.0 gaze /Canvas/Tabs/Tab_Golf
)";
    const app::ParsedScript parsed = app::parse_input_script(script);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    app::ScriptPlayer player(parsed.events);
    const app::ScriptHooks hooks = app::make_script_hooks(w.world());
    ASSERT_TRUE(w.load(scene_names::kHomeMenu));
    std::vector<std::string> visited;
    while (w.world().time().unscaled_time < 30.0) {
        // Commands are applied ahead of the step, using the time that step should reach, so a
        // command due at 5.0 acts in the frame that arrives there and not one later. Unscaled time
        // keeps the script running at the same pace when the game's time scale changes.
        player.apply_due(w.world().time().unscaled_time + w.world().time().unscaled_delta_time, w.world(), hooks);
        w.step();
        // Notes a scene when it differs from the last one noted, so long stays give one entry
        // while each return to the menu gives a new one.
        if (visited.empty() || visited.back() != w.world().scene_name()) visited.push_back(w.world().scene_name());
    }
    const std::vector<std::string> expected{scene_names::kHomeMenu, scene_names::kTennis,  scene_names::kHomeMenu,
                                            scene_names::kBowling,  scene_names::kHomeMenu, scene_names::kRecord};
    EXPECT_EQ(visited, expected);
    const Graph_Manager* gm = w.world().find_object_of_type<Graph_Manager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Ri, 7); // the golf graph
}

} // namespace
