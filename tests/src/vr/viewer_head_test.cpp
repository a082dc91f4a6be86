// Viewer mode as a player's head drives it: the head turns in small yaw and
// pitch steps (RenderSystem::turn_head, as the mouse or a phone turns it),
// the gaze follows the line of sight over the canvases standing in the
// world, and resting on a control chooses it. No `gaze PATH` here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/ui_builders.h"
#include "src/platform/AdService.h"
#include "src/platform/LaunchState.h"
#include "src/platform/SceneNames.h"
#include "src/records/Graph_Manager.h"
#include "src/vr/Hover_Main.h"
#include "src/vr/Hover_RBtn.h"
#include "app/engine_setup.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_synth.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/headless_world.h"

namespace {

constexpr const char* kSportCards[] = {
    "/Canvas/Game/Sports/Btn_Running", "/Canvas/Game/Sports/Btn_Tennis",  "/Canvas/Game/Sports/Btn_Boxing",
    "/Canvas/Game/Sports/Btn_Baseball", "/Canvas/Game/Sports/Btn_Bowling", "/Canvas/Game/Sports/Btn_Golf"};

app::RunOptions viewer() {
    app::RunOptions o;
    o.viewer = true;
    return o;
}

// A player's head in a headless viewer world.
class Head {
public:
    // Degrees the head turns in one frame at most: a brisk but human turn.
    static constexpr float kStep = 3.0f;

    explicit Head(wstest::HeadlessWorld& w) : w_(w) {}

    ws::EventSystem& events() { return *ws::EventSystem::of(w_.world()); }
    ws::RenderSystem& render() { return *ws::RenderSystem::of(w_.world()); }

    // The head turn that looks at the centre of the object's rectangle.
    ws::ViewerHead aim(const ws::GameObject& o) {
        const ws::Vector3 d = events().viewer_placement().to_world(ws::screen_rect_of(o).center()).normalized();
        return {std::atan2(d.x, d.z) * ws::kRad2Deg, -std::asin(d.y) * ws::kRad2Deg};
    }

    // Turns towards the object step by step, a frame a step; `each_frame`
    // runs after every frame. True when the gaze rests on it at the end.
    template <class Fn>
    bool turn_to(const ws::GameObject& o, Fn&& each_frame) {
        for (int frame = 0; frame < 400; ++frame) {
            const ws::ViewerHead target = aim(o);
            const float yaw = std::remainder(target.yaw - render().head_yaw(), 360.0f);
            const float pitch = target.pitch - render().head_pitch();
            if (std::fabs(yaw) < 0.01f && std::fabs(pitch) < 0.01f && frame > 0) break;
            render().turn_head(std::clamp(yaw, -kStep, kStep), std::clamp(pitch, -kStep, kStep));
            w_.step();
            each_frame();
        }
        return gaze_on(o);
    }
    bool turn_to(const ws::GameObject& o) {
        return turn_to(o, [] {});
    }

    // Turns up until the gaze has left the object.
    void look_off(const ws::GameObject& o) {
        for (int frame = 0; frame < 60 && gaze_on(o); ++frame) {
            render().turn_head(0.0f, -kStep);
            w_.step();
        }
    }

    // Whether the gaze is on the object or on something inside it.
    bool gaze_on(const ws::GameObject& o) {
        for (const ws::Transform* t = events().gaze_hovered() ? &events().gaze_hovered()->transform() : nullptr; t;
             t = t->parent()) {
            if (&t->game_object() == &o) return true;
        }
        return false;
    }

    // Looks at the object and rests there until the gaze click has gone
    // (a little past its dwell), then lets what it opened slide in.
    // A control the menu opened under the gaze waits for the gaze to come
    // to it: the head looks off it first.
    bool choose(const ws::GameObject& o) {
        if (gaze_on(o)) look_off(o);
        if (!turn_to(o)) return false;
        w_.run_for(events().gaze_click_seconds + 0.1);
        w_.run_for(kSettle);
        return true;
    }
    // Seconds a panel takes to close and the one under it to open again.
    static constexpr double kSettle = 2.5;

private:
    wstest::HeadlessWorld& w_;
};

// An object of that name a player can use now: active, shown and taking input.
ws::GameObject* usable(wstest::HeadlessWorld& w, const std::string& name) {
    for (const auto& o : w.world().objects()) {
        if (!o || o->is_destroyed() || o->name() != name || !o->active_in_hierarchy()) continue;
        if (!ws::Canvas::root_of(*o)) continue;
        const ws::GroupState g = ws::group_state(*o);
        if (g.interactable && g.blocks_raycasts && g.alpha > 0.9f) return o.get();
    }
    return nullptr;
}

bool usable_path(wstest::HeadlessWorld& w, const char* path) {
    ws::GameObject* o = w.find(path);
    if (!o) return false;
    const ws::GroupState g = ws::group_state(*o);
    return g.interactable && g.blocks_raycasts && g.alpha > 0.9f;
}

class ViewerHeadTest : public ::testing::Test {
protected:
    void open(const char* scene) {
        ASSERT_TRUE(w.load(scene));
        w.step(2);
    }
    bool reached(const char* scene, double seconds = 6.0) {
        return w.step_until([&] { return w.world().scene_name() == scene; }, seconds);
    }
    ws::GameObject& at(const char* path) {
        ws::GameObject* o = w.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    wstest::HeadlessWorld w{viewer()};
    Head head{w};
};

TEST_F(ViewerHeadTest, TurningTheHeadWalksTheGazeOverEverySportAndRestingOnOneOpensIt) {
    open(scene_names::kHomeMenu);
    std::vector<int> chosen; // the selections in the order the gaze made them
    const auto note = [&] {
        if (launch_state().vr.menu.Hover_MB && (chosen.empty() || chosen.back() != Hover_RBtn::ShotSN)) {
            chosen.push_back(Hover_RBtn::ShotSN);
        }
    };
    for (int sport = 0; sport < 6; ++sport) {
        SCOPED_TRACE(kSportCards[sport]);
        ASSERT_TRUE(head.turn_to(at(kSportCards[sport]), note));
        EXPECT_EQ(Hover_RBtn::ShotSN, sport);
        EXPECT_GT(w.component<ws::Image>(std::string(kSportCards[sport]) + "/GazeBar")->fill_amount(), 0.0f);
    }
    // Each card was entered in turn (passing over others on the way is fine).
    for (int sport = 0, from = 0; sport < 6; ++sport) {
        const auto it = std::find(chosen.begin() + from, chosen.end(), sport);
        ASSERT_NE(it, chosen.end()) << "the gaze never entered sport " << sport;
        from = static_cast<int>(it - chosen.begin());
    }
    // Turning over the cards opened none: each was left before its bar filled.
    EXPECT_EQ(w.world().scene_name(), scene_names::kHomeMenu);
    w.run_for(2.1);
    EXPECT_TRUE(reached(scene_names::kGolf));
}

TEST_F(ViewerHeadTest, TheHomeQuitPanelStaysOrLeavesByGaze) {
    open(scene_names::kHomeMenu);
    ASSERT_TRUE(head.choose(at("/Canvas/Game/Bar/Btn_Quit")));
    ASSERT_TRUE(usable_path(w, "/Canvas/QuitMenu/Card/Btn_Stay")) << "the quit panel did not open";
    ASSERT_TRUE(head.choose(at("/Canvas/QuitMenu/Card/Btn_Stay")));
    EXPECT_FALSE(usable_path(w, "/Canvas/QuitMenu/Card/Btn_Stay"));
    EXPECT_FALSE(w.world().has_quit());
    // The menu slid back under the still gaze: what lies there now waits
    // for the gaze to come to it, and opens nothing by itself.
    w.run_for(4.0);
    EXPECT_EQ(w.world().scene_name(), scene_names::kHomeMenu);
    ASSERT_TRUE(head.choose(at("/Canvas/Game/Bar/Btn_Quit")));
    ASSERT_TRUE(head.choose(at("/Canvas/QuitMenu/Card/Btn_Leave")));
    EXPECT_TRUE(w.world().has_quit());
    EXPECT_EQ(w.world().scene_name(), scene_names::kHomeMenu);
}

// A sport's HUD stands on the band round the horizon: its Menu is above the
// line of sight, and the quit panel's No and Yes answer the gaze.
TEST_F(ViewerHeadTest, ASportsQuitPanelSaysNoOrYesByGaze) {
    open(scene_names::kTennis);
    EXPECT_EQ(head.events().viewer_placement().surface, ws::ViewerSurface::Band);
    ws::GameObject* menu = usable(w, "Btn_Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_LT(head.aim(*menu).pitch, -5.0f) << "the HUD's top row is above the line of sight";
    ASSERT_TRUE(head.choose(*menu));
    ws::GameObject* no = usable(w, "Btn_No");
    ASSERT_NE(no, nullptr) << "the quit panel did not open";
    ASSERT_TRUE(head.choose(*no));
    EXPECT_EQ(usable(w, "Btn_No"), nullptr);
    EXPECT_EQ(w.world().scene_name(), scene_names::kTennis);
    // Tennis goes back to play: through its Next card while the point's
    // hold is still on (the card came under the still gaze, so it waits for
    // the gaze to come to it), or straight to the HUD once the paused hold
    // has run out.
    ASSERT_TRUE(w.step_until([&] { return usable(w, "Btn_Next") != nullptr || usable(w, "Btn_Menu") != nullptr; }, 8.0));
    if (ws::GameObject* next = usable(w, "Btn_Next")) {
        ASSERT_TRUE(head.choose(*next));
    }
    ASSERT_TRUE(w.step_until([&] { return usable(w, "Btn_Menu") != nullptr; }, 10.0)) << "the HUD did not come back";
    ASSERT_TRUE(head.choose(*usable(w, "Btn_Menu")));
    ws::GameObject* yes = usable(w, "Btn_Yes");
    ASSERT_NE(yes, nullptr);
    ASSERT_TRUE(head.choose(*yes));
    EXPECT_TRUE(reached(scene_names::kHomeMenu));
}

TEST_F(ViewerHeadTest, AGlanceAtEachRecordsTabShowsItsGraph) {
    open(scene_names::kRecord);
    const Graph_Manager* gm = w.world().find_object_of_type<Graph_Manager>();
    ASSERT_NE(gm, nullptr);
    const ws::Transform& tabs = at("/Canvas/Tabs").transform();
    ASSERT_EQ(tabs.child_count(), static_cast<size_t>(Graph_Manager::kGraphs));
    // Right to left, so the first tab is not the one shown already.
    for (int i = Graph_Manager::kGraphs - 1; i >= 0; --i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(head.turn_to(tabs.child(static_cast<size_t>(i))->game_object()));
        EXPECT_EQ(gm->Ri, i);
        EXPECT_TRUE(gm->ActBtn[static_cast<size_t>(i)]->active_self());
    }
}

TEST_F(ViewerHeadTest, TheAdvertisementClosesByGaze) {
    platform::AdService::set_ad_length(1.0f);
    platform::AdService::initialize("4242", true);
    open(scene_names::kHomeMenu);
    platform::AdService::show(w.world(), "video", {});
    w.step();
    ASSERT_TRUE(platform::AdService::is_showing());
    w.run_for(1.2);
    ws::GameObject* close = w.find(std::string(platform::AdService::kClosePath));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(head.choose(*close));
    w.step();
    EXPECT_FALSE(platform::AdService::is_showing());
    platform::AdService::reset();
}

// Bowling forces watch control in the viewer for its own scene only: the
// run after it starts under the control the player had chosen (touch: the
// runner runs; the watch: it stays the watch).
TEST(ViewerWatchControl, TheForcedWatchEndsWithItsScene) {
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "the player chose the watch" : "the player chose touch");
        reset_launch_state();
        wstest::HeadlessWorld w{viewer()};
        Watch_Controller::WatchC = chosen;
        ASSERT_TRUE(w.load(scene_names::kBowling));
        w.step(2);
        EXPECT_TRUE(Watch_Controller::WatchC);
        ASSERT_TRUE(w.load(scene_names::kRunning));
        w.step(2);
        EXPECT_EQ(Watch_Controller::WatchC, chosen);
    }
}

// A hint speaks of looking in the viewer, of keys and touches elsewhere.
TEST(ViewerHints, AHintInTheViewerSpeaksOfLooking) {
    wstest::HeadlessWorld in_viewer{viewer()}, desktop;
    EXPECT_EQ(kit::ui::control_hint(in_viewer.world(), "Return or Space: start"), kit::ui::kViewerHint);
    EXPECT_EQ(kit::ui::control_hint(in_viewer.world(), "Swipe to bowl", "Look at the lane"), "Look at the lane");
    EXPECT_EQ(kit::ui::control_hint(desktop.world(), "Return or Space: start"), "Return or Space: start");
}

// Outside a viewer the mouse is a pointer, not a gaze: resting it on a
// sport card fills nothing and opens nothing until it clicks.
TEST(DesktopPointer, RestingOnASportCardDoesNothingUntilItClicks) {
    wstest::HeadlessWorld w;
    ASSERT_TRUE(w.load(scene_names::kHomeMenu));
    w.step(2);
    const ws::Vector2 centre = ws::screen_rect_of(*w.find(kSportCards[4])).center();
    w.input().queue_pointer_move(centre);
    w.run_for(3.0);
    EXPECT_EQ(w.component<ws::Image>(std::string(kSportCards[4]) + "/GazeBar")->fill_amount(), 0.0f);
    EXPECT_FALSE(launch_state().vr.menu.Hover_MB);
    EXPECT_EQ(w.world().scene_name(), scene_names::kHomeMenu);
}

// The whole game by looking alone: from the title through every sport and
// back home each time, then into the records. Running has no Menu on its
// HUD yet: it is left the way that exists without a touch, by running until
// the run ends and choosing Home on its result screen.
TEST_F(ViewerHeadTest, AGazeOnlyTourFromTheTitleThroughEverySportIntoTheRecords) {
    open(scene_names::kTitle);
    ASSERT_TRUE(head.choose(at("/Canvas/Btn_Start")));
    ASSERT_TRUE(reached(scene_names::kHomeMenu));
    w.step(2);
    std::vector<std::string> visited;
    for (int sport = 0; sport < 6; ++sport) {
        SCOPED_TRACE(kSportCards[sport]);
        ASSERT_TRUE(head.choose(at(kSportCards[sport])));
        ASSERT_TRUE(w.step_until([&] { return w.world().scene_name() != scene_names::kHomeMenu; }, 6.0))
            << "ad " << platform::AdService::is_showing() << " gaze "
            << (head.events().gaze_hovered() ? head.events().gaze_hovered()->transform().path() : "none");
        visited.push_back(w.world().scene_name());
        w.run_for(4.0); // the sport starts
        // Back home by gaze: Menu, then Yes; a run ends by itself and its
        // result screen has Home; an advertisement is closed.
        for (int tries = 0; tries < 40 && w.world().scene_name() != scene_names::kHomeMenu; ++tries) {
            ws::GameObject* next = nullptr;
            for (const char* name : {"Btn_Close", "Btn_Yes", "Btn_Menu", "Btn_End"}) {
                if ((next = usable(w, name))) break;
            }
            if (next) {
                head.choose(*next);
            } else {
                w.run_for(3.0);
            }
        }
        ASSERT_EQ(w.world().scene_name(), scene_names::kHomeMenu);
        w.run_for(1.0);
        // An advertisement after a few games is closed by gaze as well.
        if (ws::GameObject* close = usable(w, "Btn_Close")) head.choose(*close);
        while (platform::AdService::is_showing()) {
            w.run_for(1.0);
            if (ws::GameObject* close = usable(w, "Btn_Close")) head.choose(*close);
        }
    }
    const std::vector<std::string> sports{scene_names::kRunning, scene_names::kTennis,  scene_names::kBoxing,
                                          scene_names::kBaseball, scene_names::kBowling, scene_names::kGolf};
    EXPECT_EQ(visited, sports);
    ASSERT_TRUE(head.choose(at("/Canvas/Game/Bar/Btn_Record")));
    ASSERT_TRUE(reached(scene_names::kRecord));
    w.step(2);
    ws::GameObject& golf = at("/Canvas/Tabs").transform().child(7)->game_object();
    ASSERT_TRUE(head.turn_to(golf));
    EXPECT_EQ(w.world().find_object_of_type<Graph_Manager>()->Ri, 7);
}

// A head sweeping over the home menu's cards and a sport's HUD band: the
// gaze enters and leaves controls every few frames, bars fill and empty,
// and no frame allocates once the screen has settled.
TEST(ViewerSteadyFrames, ASweepingHeadAllocatesNothing) {
    // Sounds are made when first played; a player's idle start makes them ahead.
    for (const std::string& name : ws::synth_clip_names()) {
        if (const auto clip = ws::cached_synth_clip(name)) clip->samples();
    }
    // The bowler waits for a throw: the lane stands still while the head moves.
    for (const char* scene : {scene_names::kHomeMenu, scene_names::kBowling}) {
        SCOPED_TRACE(scene);
        wstest::HeadlessWorld w{viewer()};
        app::keep_no_test_records(w.world());
        ASSERT_TRUE(w.load(scene));
        // The headless sound backend notes every voice it is given (the
        // sound device does not): the cards' roll-over is left out.
        for (Hover_Main* card : w.world().find_objects_of_type<Hover_Main>()) card->SFXRolOver = nullptr;
        ws::RenderSystem& render = *ws::RenderSystem::of(w.world());
        // Back and forth across 36 degrees, and up and down a little.
        const auto sweep = [&](int frame) {
            render.turn_head((frame / 60) % 2 == 0 ? 0.6f : -0.6f, (frame / 90) % 2 == 0 ? 0.2f : -0.2f);
            w.step();
        };
        int frame = 0;
        for (; frame < 360; ++frame) sweep(frame);
        std::vector<int> allocating;
        for (const int end = frame + 240; frame < end; ++frame) {
            const wstest::AllocCounter counter;
            sweep(frame);
            if (counter.allocations() > 0) allocating.push_back(frame);
        }
        EXPECT_EQ(w.world().scene_name(), scene);
        EXPECT_TRUE(allocating.empty()) << allocating.size() << " frames allocated, the first " << allocating.front();
    }
}

} // namespace
