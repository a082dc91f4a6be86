// The one pause, over the six sports as their scenes are built: the Pause
// button, the quit confirmation, the "next" card and the advertisement card
// each stop everything that plays (clocks, ball, notes, runner, bowler,
// physics, the labels that count) and the activity meter, on the frame they
// act; closing them resumes from the very game time where play stopped,
// with no frame skipped and none played twice.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/kit/PanelTrio.h"
#include "src/kit/PauseButton.h"
#include "src/kit/TimeScale.h"
#include "src/platform/AdService.h"
#include "src/platform/LaunchState.h"
#include "src/platform/SceneNames.h"
#include "src/records/Graph_Manager.h"
#include "src/sports/baseball/BaseBall_Controller.h"
#include "src/sports/bowling/Bowling_Controller.h"
#include "src/sports/boxing/Boxing_Controller.h"
#include "src/sports/golf/Golf_Controller.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "tests/support/headless_world.h"

namespace {

using platform::AdService;

// Everything of the scene that play moves or counts: where every object of
// the 3D world stands, and every label's text (clocks, scores, counters),
// with the activity meter's pending seconds and kilocalories. The
// advertisement card's own labels run on the frame clock and are left out.
std::string play_state(wstest::HeadlessWorld& hw) {
    std::ostringstream out;
    for (const auto& o : hw.world().objects()) {
        if (!o || o->is_destroyed() || !o->active_in_hierarchy()) continue;
        const ws::Transform* root = &o->transform();
        while (root->parent()) root = root->parent();
        if (root->game_object().name() == AdService::kCardName) continue;
        if (const ws::Text* t = o->get_component<ws::Text>()) out << o->name() << '=' << t->text << '\n';
        if (o->get_component<ws::RectTransform>()) continue; // panels move on the frame clock
        const ws::Vector3 p = o->transform().position();
        const ws::Quaternion q = o->transform().rotation();
        out << o->name() << ' ' << p.x << ' ' << p.y << ' ' << p.z << ' ' << q.x << ' ' << q.y << ' ' << q.z << ' '
            << q.w << '\n';
    }
    out << "meter " << Graph_Manager::TimeS << ' ' << Graph_Manager::CalS << '\n';
    return out.str();
}

bool click(wstest::HeadlessWorld& hw, const std::string& name) {
    ws::GameObject* o = hw.find(name);
    return o && o->active_in_hierarchy() && ws::EventSystem::of(hw.world())->click_object(*o);
}

// Opens or closes the sport's "next" card as the sport itself does at the
// end of a stage, round or hole (a switcher that mirrors goNext shows it in
// tennis and boxing, in the frame's updates), registering it with the
// scene's pause as the sport's start does once it joins the pause.
using NextCard = std::function<void(wstest::HeadlessWorld&, bool open)>;

template <class Controller>
NextCard next_by_panels() {
    return [](wstest::HeadlessWorld& hw, bool open) {
        auto* c = hw.world().find_object_of_type<Controller>();
        ASSERT_NE(c, nullptr);
        c->pause_while_open(c->Next);
        PanelTrio::set_open(c->NE, open);
        PanelTrio::set_open(c->GA, !open);
    };
}

template <class Controller>
NextCard next_by_go_next() {
    return [](wstest::HeadlessWorld& hw, bool open) {
        auto* c = hw.world().find_object_of_type<Controller>();
        ASSERT_NE(c, nullptr);
        c->pause_while_open(c->Next);
        c->goNext = open;
        hw.step(); // the frame the switcher opens or closes the card in
    };
}

struct Sport {
    const char* scene;
    double warm_up;  // seconds until play is under way (a serve, a pitch, the run)
    bool has_quit;   // the run has no quit confirmation
    NextCard next;   // nullptr: no "next" card in the scene (the run)
    bool meter_idle; // the run's meter counts only while the runner moves
};

const Sport kSports[] = {
    {scene_names::kTennis, 5.0, true, next_by_go_next<Tennis_Controller>(), false},
    {scene_names::kBoxing, 3.0, true, next_by_go_next<Boxing_Controller>(), false},
    {scene_names::kBaseball, 5.0, true, next_by_panels<BaseBall_Controller>(), false},
    {scene_names::kBowling, 5.5, true, next_by_panels<Bowling_Controller>(), false},
    {scene_names::kGolf, 3.0, true, next_by_panels<Golf_Controller>(), false},
    {scene_names::kRunning, 4.0, false, nullptr, true},
};

// One way to cover play: what opens it and what closes it.
struct Cover {
    const char* what;
    std::function<bool(wstest::HeadlessWorld&, const Sport&)> open;
    std::function<bool(wstest::HeadlessWorld&, const Sport&)> close;
};

const Cover kCovers[] = {
    {"pause button", [](wstest::HeadlessWorld& hw, const Sport&) { return click(hw, "Btn_Pause"); },
     [](wstest::HeadlessWorld& hw, const Sport&) { return click(hw, "Btn_Pause"); }},
    {"quit panel",
     [](wstest::HeadlessWorld& hw, const Sport& s) { return s.has_quit && click(hw, "Btn_Menu"); },
     [](wstest::HeadlessWorld& hw, const Sport&) { return click(hw, "Btn_No"); }},
    {"next card",
     [](wstest::HeadlessWorld& hw, const Sport& s) {
         if (!s.next) return false;
         s.next(hw, true);
         return true;
     },
     [](wstest::HeadlessWorld& hw, const Sport& s) {
         s.next(hw, false);
         return true;
     }},
    {"advertisement card",
     [](wstest::HeadlessWorld& hw, const Sport&) {
         AdService::initialize("4242", true);
         AdService::show(hw.world(), "video", {});
         return AdService::is_showing();
     },
     [](wstest::HeadlessWorld& hw, const Sport&) { return click(hw, std::string(AdService::kSkipPath)); }},
};

TEST(OnePause, EveryCoverStopsPlayAndTheMeterAndResumesWithoutLoss) {
    for (const Sport& sport : kSports) {
        for (const Cover& cover : kCovers) {
            if ((!sport.has_quit && std::string(cover.what) == "quit panel") ||
                (!sport.next && std::string(cover.what) == "next card")) {
                continue;
            }
            SCOPED_TRACE(std::string(sport.scene) + ", " + cover.what);
            reset_launch_state();
            AdService::reset();
            wstest::HeadlessWorld hw;
            ASSERT_TRUE(hw.load(sport.scene));
            hw.run_for(sport.warm_up);
            ws::Time& time = hw.world().time();

            // On the frame it acts: the very next frame adds no game time.
            ASSERT_TRUE(cover.open(hw, sport));
            const double stopped_at = time.time;
            hw.step();
            EXPECT_EQ(time.time, stopped_at) << "play stops on the frame the cover opens";
            EXPECT_EQ(time.time_scale, 0.0f);
            hw.run_for(1.0); // panels open on the frame clock
            const std::string held = play_state(hw);
            hw.run_for(2.0);
            EXPECT_EQ(time.time, stopped_at);
            EXPECT_EQ(play_state(hw), held) << "something played on under the cover";

            // Resumed from where it stopped: every frame adds its own time once.
            const float meter_before = Graph_Manager::TimeS;
            ASSERT_TRUE(cover.close(hw, sport));
            hw.step();
            hw.step();
            EXPECT_GT(time.time, stopped_at) << "play resumes";
            EXPECT_LE(time.time, stopped_at + 2.0 * time.unscaled_delta_time + 1e-6) << "no time skipped";
            const double resumed_at = time.time;
            hw.run_for(1.0);
            EXPECT_NEAR(time.time - resumed_at, 1.0, 2.0 * time.unscaled_delta_time);
            EXPECT_NE(play_state(hw), held);
            if (!sport.meter_idle) {
                EXPECT_GT(Graph_Manager::TimeS, meter_before) << "the meter counts again";
            }
        }
    }
}

// The Pause button: the caption turns to "Resume" and the "Paused" sign
// stands on the game panel while paused, both gone once resumed; a scene
// that sets its own time scale while nothing holds it keeps its value.
TEST(OnePause, ThePauseButtonShowsAPausedSign) {
    reset_launch_state();
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load(scene_names::kBoxing));
    hw.run_for(1.0);
    PauseButton* pause = hw.component<PauseButton>("Btn_Pause");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->sign(), nullptr);
    EXPECT_FALSE(pause->sign()->active_in_hierarchy());
    ASSERT_TRUE(click(hw, "Btn_Pause"));
    hw.step();
    EXPECT_TRUE(pause->sign()->active_in_hierarchy());
    EXPECT_EQ(pause->sign()->transform().find("Title")->game_object().get_component<ws::Text>()->text,
              PauseButton::kSignText);
    EXPECT_EQ(hw.label("/Canvas/Game/Btn_Pause/Text"), PauseButton::kResumeCaption);
    ASSERT_TRUE(click(hw, "Btn_Pause"));
    hw.step();
    EXPECT_FALSE(pause->sign()->active_in_hierarchy());
    EXPECT_EQ(hw.label("/Canvas/Game/Btn_Pause/Text"), PauseButton::kPauseCaption);

    hw.world().time().time_scale = 0.5f;
    hw.step(3);
    EXPECT_EQ(hw.world().time().time_scale, 0.5f);
}

// Two holds at once: the quit panel opened while paused by the button, and
// an advertisement over the open quit panel. Play resumes only once nothing
// holds it, whatever order they end in.
TEST(OnePause, PlayResumesOnlyWhenNothingHoldsIt) {
    reset_launch_state();
    AdService::reset();
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load(scene_names::kGolf));
    hw.run_for(1.0);
    TimeScale* pause = TimeScale::of(hw.world());
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(click(hw, "Btn_Pause"));
    ASSERT_TRUE(click(hw, "Btn_Menu"));
    hw.run_for(1.0);
    AdService::initialize("4242", true);
    AdService::show(hw.world(), "video", {});
    ASSERT_TRUE(AdService::is_showing());
    ASSERT_TRUE(click(hw, std::string(AdService::kSkipPath)));
    hw.step();
    EXPECT_EQ(hw.world().time().time_scale, 0.0f) << "the quit panel and the button still hold play";
    pause->OnClickTime();
    hw.step();
    EXPECT_EQ(hw.world().time().time_scale, 0.0f) << "the quit panel still holds play";
    ASSERT_TRUE(click(hw, "Btn_No"));
    hw.step();
    EXPECT_EQ(hw.world().time().time_scale, 1.0f);
}

} // namespace
