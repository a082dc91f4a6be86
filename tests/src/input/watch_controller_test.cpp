// The watch controller: the fields it derives from tilt reports, its
// half-second sampling, the overlay texts and its subscription life.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/shell/UI_Manager.h"
#include "src/input/VeltoBridge.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/GestureService.h"
#include "tests/support/headless_world.h"

using platform::GestureService;

namespace {

// A sport scene's watch controller with its overlay objects, fed through the
// gesture service as the companion app would feed it.
class WatchTest : public ::testing::Test {
protected:
    // Swaps in a service with the off source before build() creates the controller, so the
    // controller subscribes and launches against this one and the tests can feed it through
    // inject().
    WatchTest() : service(h.world().replace_system<GestureService>(std::make_unique<platform::GestureOffSource>())) {}

    void build() {
        ws::World& w = h.world();
        w.build([&] {
            ws::GameObject& o = w.create_object("Watch_Controller");
            wc = &o.add_component<Watch_Controller>();
            ws::GameObject& stat = w.create_object("TxtStat");
            wc->TxtStatO = &stat;
            wc->txtsON = &w.create_object("TxtsON", &stat.transform()).add_component<ws::Text>();
            wc->txtsXY = &w.create_object("TxtsXY", &stat.transform()).add_component<ws::Text>();
            ws::GameObject& fps = w.create_object("TxtFps");
            wc->TxtFpsO = &fps;
            wc->txtFPS = &fps.add_component<ws::Text>();
        });
        h.step(); // start: subscribes, which creates and launches the bridge
    }

    // One tilt report, delivered at the start of the next frame.
    void tilt(const std::string& text) {
        // ASSERT_TRUE leaves only this helper when it fails: the step is skipped, but the calling
        // test goes on.
        ASSERT_TRUE(service.inject("OnTilt", text));
        h.step();
    }

    Velto::VeltoBridge* bridge() { return Velto::VeltoBridge::existing(h.world()); }
    // Adds up the listeners on the bridge's six events. A controller that listens once to each
    // gives 6; a double subscription would give more. The bridge pointer is used unchecked, so
    // call this only after build().
    int subscriptions() {
        Velto::VeltoBridge* b = bridge();
        return static_cast<int>(b->NoWatchEvent.size() + b->NoVeltoBridgeEvent.size() + b->OnSnapEvent.size() +
                                b->OnTiltEvent.size() + b->OnFlickEvent.size() + b->OnTwistEvent.size());
    }

    // Must stay declared before service: members are initialised in declaration order, and service
    // refers to a system inside this world.
    wstest::HeadlessWorld h;
    GestureService& service;
    Watch_Controller* wc = nullptr;
};

TEST_F(WatchTest, AReportGivesItsChangesTotalsAndTurnsTheObject) {
    build();
    // The text holds previous x, current x, previous y, current y, so the changes are |2 - 1| = 1
    // and |1 - 3| = 2.
    tilt("1|2|3|1");
    EXPECT_EQ(wc->Px, 1.0f);
    EXPECT_EQ(wc->Tx, 2.0f);
    EXPECT_EQ(wc->Py, 3.0f);
    EXPECT_EQ(wc->Ty, 1.0f);
    EXPECT_EQ(wc->TpxA, 1.0f);
    EXPECT_EQ(wc->TpyA, 2.0f);
    EXPECT_EQ(wc->TTx, 1.0f);
    EXPECT_EQ(wc->TTy, 2.0f);
    // Compares by the angle between the two rotations, which leaves room for float rounding in the
    // quaternion.
    EXPECT_LT(ws::Quaternion::angle(wc->transform().local_rotation(), ws::Quaternion::euler(-20, 0, -10)), 0.01f);
    EXPECT_EQ(wc->Str5, "OnTilt[O]");

    // Consecutive changes add up; one of 0.1 or less ends the run.
    tilt("2|4|1|-1");
    // Changes of |4 - 2| = 2 and |-1 - 1| = 2 join the earlier 1 and 2, giving 3 and 4.
    EXPECT_EQ(wc->TTx, 3.0f);
    EXPECT_EQ(wc->TTy, 4.0f);
    // Here x changes by 0.05 and y by 0, both under the threshold, so both totals fall back to
    // zero.
    tilt("1|1.05|0|0");
    EXPECT_EQ(wc->TTx, 0.0f);
    EXPECT_EQ(wc->TTy, 0.0f);
}

TEST_F(WatchTest, ChangesReadZeroWithinHalfASecondOfTheLastReport) {
    build();
    tilt("0|3|0|-3");
    EXPECT_EQ(wc->TpxA, 3.0f);
    EXPECT_EQ(wc->TpyA, 3.0f);
    h.run_for(0.2);
    EXPECT_EQ(wc->TpxA, 3.0f) << "cleared before the half-second sample caught up";
    // Together with the 0.2 s above this completes the half second, and two more frames at 60 per
    // second leave slack for the sample to be taken and used.
    h.run_for(0.3 + 2.0 / 60.0);
    // The sample now equals the current tilt, sign included, which is why the absolute changes
    // below read zero.
    EXPECT_EQ(wc->Tpx, 3.0f);
    EXPECT_EQ(wc->Tpy, -3.0f);
    EXPECT_EQ(wc->TpxA, 0.0f);
    EXPECT_EQ(wc->TpyA, 0.0f);
    EXPECT_EQ(wc->Tx, 3.0f) << "the tilt itself stays";
}

TEST_F(WatchTest, OverlayTextsAndTheirRate) {
    build();
    // Two reports three frames (0.05 s) apart.
    tilt("1|2|3|1");
    // tilt() steps one frame itself, so these two make three frames between the reports: 1 / 0.05
    // s = 20.0.
    h.step(2);
    tilt("2|2.5|1|1");
    EXPECT_EQ(wc->txtFPS->text, "20.0 Fps");
    // The panel shows both previous values before both current ones, unlike the report's order:
    // 2|2.5|1|1 reads 2, 1, 2.5, 1. Whole numbers print without a decimal point.
    EXPECT_EQ(wc->txtsXY->text,
              "PX이전X: 2\nPY이전Y: 1\nTX현재X: 2.5\nTY현재Y: 1\nTpxA절대값X: 0.5\nTpyA절대값Y: 0\n"
              "Value1: 0\nValue2: (0.0, 0.0)");
    EXPECT_EQ(wc->txtsON->text,
              "OnDisable[X]\nNoWatch[X]\nNoVeltoBridge[O]\nOnTwist[X]\nOnTilt[O]\nOnSnap[X]\nOnFlick[X]\n"
              "VRSet[X]\nTouch[X]\n")
        << "--watch off answers the launch with NoVeltoBridgeFound";

    // Two reports in one frame: an infinite rate, shown as such.
    service.inject("OnTilt", "0|0|0|0");
    // The inject above only queues its report; this call queues a second and then steps, so both
    // arrive in the same frame with no time between them.
    tilt("0|0|0|0");
    EXPECT_EQ(wc->txtFPS->text, "Infinity Fps");
}

TEST_F(WatchTest, GesturesMarkTheirLinesAndAFlickVibratesOnce) {
    build();
    // Taken after build(), so a vibration during start would not be mistaken for the flick's.
    const size_t before = service.vibration_count();
    for (const char* m : {"OnSnap", "OnTwist", "NoWatchPaired", "OnFlick"}) service.inject(m, "");
    h.step();
    EXPECT_EQ(wc->Str6, "OnSnap[O]");
    EXPECT_EQ(wc->Str4, "OnTwist[O]");
    EXPECT_EQ(wc->Str2, "NoWatch[O]");
    EXPECT_TRUE(wc->NoWatch);
    EXPECT_EQ(wc->Str7, "OnFlick[O]");
    EXPECT_EQ(service.vibration_count(), before + 1);
    EXPECT_EQ(service.calls().back(), (GestureService::Call{"vibrateWatch", "[0, 500, 100, 500]"}));
}

TEST_F(WatchTest, ViewerAndControlModeLinesFollowEveryFrame) {
    build();
    // Both values change after the controller has started, so the lines can only follow if it
    // reads them again in each frame.
    Watch_Controller::WatchC = true;
    h.input().set_viewer_active(true);
    h.step();
    EXPECT_EQ(wc->Str8, "VRSet[O]");
    EXPECT_EQ(wc->Str9, "Touch[O]");
    Watch_Controller::WatchC = false;
    h.input().set_viewer_active(false);
    h.step();
    EXPECT_EQ(wc->Str8, "VRSet[X]");
    EXPECT_EQ(wc->Str9, "Touch[X]");
}

struct OverlayCase {
    bool stat, fps;
};
class WatchOverlayTest : public WatchTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(WatchOverlayTest, OverlaysShowByTestModeAndStayUpToDateWhenHidden) {
    // The flags have to be set before build(), because the overlays' active state is checked right
    // after the controller's start.
    UI_Manager::Stat_bool = GetParam().stat;
    UI_Manager::FPS_bool = GetParam().fps;
    build();
    EXPECT_EQ(wc->TxtStatO->active_self(), GetParam().stat);
    EXPECT_EQ(wc->TxtFpsO->active_self(), GetParam().fps);
    tilt("1|2|3|1");
    EXPECT_NE(wc->txtsON->text.find("OnTilt[O]"), std::string::npos);
    EXPECT_NE(wc->txtsXY->text.find("TX현재X: 2"), std::string::npos);
    EXPECT_NE(wc->txtFPS->text.find(" Fps"), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(TestMode, WatchOverlayTest,
                         ::testing::Values(OverlayCase{false, false}, OverlayCase{true, true}, OverlayCase{true, false}),
                         [](const ::testing::TestParamInfo<OverlayCase>& i) {
                             // gtest builds the test's name from this, so it has to be unique and
                             // free of spaces and punctuation: {true, false} becomes StatNoFps.
                             return std::string(i.param.stat ? "Stat" : "NoStat") + (i.param.fps ? "Fps" : "NoFps");
                         });

TEST_F(WatchTest, DisablingUnsubscribesAndTheBridgeOutlivesTheScene) {
    build();
    EXPECT_EQ(subscriptions(), 6);

    // The effects are checked without a step in between: switching the object off has to
    // unsubscribe at once, not in the next frame.
    wc->game_object().set_active(false);
    EXPECT_EQ(wc->Str1, "OnDisable[O]");
    EXPECT_EQ(subscriptions(), 0);
    // The service still accepts the report, as tilt() asserts; with no listener left it simply
    // never reaches Tx.
    tilt("0|5|0|5");
    EXPECT_EQ(wc->Tx, 0.0f);

    // Switched on again mid-scene, it listens again (once).
    wc->game_object().set_active(true);
    EXPECT_EQ(subscriptions(), 6);
    tilt("0|5|0|5");
    EXPECT_EQ(wc->Tx, 5.0f);

    // A new scene: the controller goes, the bridge stays with no listener.
    Velto::VeltoBridge* before = bridge();
    h.world().scenes().add("Empty", [](ws::World&) {});
    ASSERT_TRUE(h.load("Empty"));
    EXPECT_EQ(bridge(), before);
    EXPECT_EQ(subscriptions(), 0);
    EXPECT_TRUE(service.running());
}

} // namespace
