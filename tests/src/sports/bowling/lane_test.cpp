// The lane "Bowling_P1" run headless: the pin setter's cycle and its message
// order and timings, the end of a game, the throw controls, and a whole game
// thrown by touch swipes.

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_system.h"
#include "engine/storage/preferences.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/shell/UI_Manager.h"
#include "src/input/Watch_Controller.h"
#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/bowling/Bowling_ball.h"
#include "engine/physics/rigidbody.h"
#include "src/sports/bowling/GameOver.h"
#include "tests/src/sports/bowling/lane_fixture.h"

namespace {

// The end panel's label and button.
constexpr const char* kFinalScoreLabel = "/Canvas/_Quit/Card/FinalScore";
constexpr const char* kRePlayButton = "/Canvas/_Quit/Card/Btn_RePlay";

using bowling_test::Lane;

constexpr double kFrame = 1.0 / 60.0;

ws::GameObject* rack(Lane& lane) { return lane.setter->currentPinGroup.get(); }

ws::GameObject* pin(Lane& lane, int number) {
    ws::Transform* t = rack(lane) ? rack(lane)->transform().find(PinSetterControl::PinName(number)) : nullptr;
    return t ? &t->game_object() : nullptr;
}

// Lays the pins down as a ball would have.
void knock(Lane& lane, std::initializer_list<int> numbers) {
    for (int n : numbers) {
        pin(lane, n)->transform().set_rotation(ws::Quaternion::euler(90.0f, 0.0f, 0.0f));
    }
}

// Puts the ball where a rolled ball ends up: in the pit, inside the pin
// setter's trigger volume.
void drop_ball_in_pit(Lane& lane) {
    ws::GameObject* ball = lane.controller->BBO;
    ball->set_active(false);
    using L = scenes::BowlingLayout;
    ball->transform().set_position({L::kLaneX, -0.2f, (L::kDeckEndZ + L::kPitBackZ) * 0.5f}); // mid-pit
    ball->set_active(true);
}

TEST(BowlingPinSetter, FirstRackAtSceneStart) {
    Lane lane;
    lane.run_until(3.0);
    EXPECT_TRUE(lane.recorder->messages.empty()) << "nothing is reported before the rack stands";
    lane.run_until(3.5);
    ASSERT_EQ(lane.recorder->names(), (std::vector<std::string>{"UpdateFrame", "UpdateBowl", "ReadyToBowl"}));
    EXPECT_EQ(lane.recorder->messages[0].arg, 1);
    EXPECT_EQ(lane.recorder->messages[1].arg, 0);
    EXPECT_NEAR(lane.recorder->messages[2].time, 3.2, 0.05);
    EXPECT_EQ(lane.setter->cleanupBarVisible, PinSetterControl::VS_HIDDEN);

    lane.run_until(5.0);
    ASSERT_NE(rack(lane), nullptr);
    for (int n = 1; n <= 10; ++n) {
        ws::GameObject* p = pin(lane, n);
        ASSERT_NE(p, nullptr) << n;
        EXPECT_TRUE(p->active_self()) << n;
        EXPECT_FALSE(PinSetterControl::PinIsDown(*p)) << "pin " << n << " stands on the deck";
    }
}

TEST(BowlingPinSetter, CycleOfAboutTenSecondsIgnoresABallMeanwhile) {
    Lane lane;
    lane.run_until(4.0);
    drop_ball_in_pit(lane);
    const double t0 = lane.now();
    lane.run_until(t0 + 5.0);
    drop_ball_in_pit(lane); // its 3 s wait ends while the cycle runs
    lane.run_until(t0 + 14.0);

    const auto* judged = lane.recorder->last("OpenFrame");
    ASSERT_NE(judged, nullptr);
    EXPECT_EQ(judged->arg, 0); // nothing fell: a no-score bowl
    EXPECT_NEAR(judged->time, t0 + 3.0, 4 * kFrame);
    EXPECT_EQ(lane.recorder->count("OpenFrame"), 1);
    ASSERT_NE(lane.setter->DisPoint, nullptr);
    EXPECT_EQ(lane.audio()->count(lane.setter->DisPoint->name()), 1u);
    EXPECT_NEAR(lane.recorder->last("ReadyToBowl")->time, t0 + 10.4, 0.1);
    EXPECT_EQ(lane.recorder->last("UpdateBowl")->arg, 1);
}

TEST(BowlingPinSetter, OpenBowlResetsOnlyStandingPinsAndShowsTheCard) {
    Lane lane;
    lane.run_until(4.0);
    knock(lane, {1, 2, 3});
    drop_ball_in_pit(lane);
    const double t0 = lane.now();
    lane.run_until(t0 + 3.1);
    EXPECT_TRUE(ws::Log::contains("Knocked down 3 pins, 7 pins still standing."));
    EXPECT_EQ(lane.recorder->last("OpenFrame")->arg, 3);
    EXPECT_TRUE(lane.keeper->bShowScoreCard);

    // The card hangs under the top bar, with the frame's marks.
    lane.hw.step();
    ws::GameObject* card = lane.hw.find(scenes::BowlingScene::kScoreCardPath);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->active_in_hierarchy());
    // 160 from the top, 190 tall: from the bottom, y 370.
    EXPECT_EQ(card->get_component<ws::RectTransform>()->screen_rect(), (ws::Rect{10, 370, 1280 - 20, 190}));
    EXPECT_EQ(lane.hw.component<ws::Text>(std::string(scenes::BowlingScene::kScoreCardPath) + "/Frame1_Ball1/Text")->text,
              "3");
    EXPECT_EQ(lane.hw.component<ws::Text>(std::string(scenes::BowlingScene::kScoreCardPath) + "/Total_Heading/Text")->text,
              "Total");

    // Releasing "s" hides and shows it while the keeper waits for the pins.
    lane.hw.press(ws::KeyCode::S);
    EXPECT_FALSE(lane.keeper->bShowScoreCard);
    lane.hw.press(ws::KeyCode::S);
    EXPECT_TRUE(lane.keeper->bShowScoreCard);

    lane.run_until(t0 + 10.6);
    EXPECT_FALSE(lane.keeper->bShowScoreCard) << "hidden once the pins are ready";
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(pin(lane, n)->active_self(), n > 3) << "pin " << n;
    }
}

TEST(BowlingPinSetter, StrikeShowsPanelThenReportsAndSetsAFullRack) {
    Lane lane;
    lane.run_until(4.0);
    knock(lane, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    drop_ball_in_pit(lane);
    const double t0 = lane.now();
    lane.run_until(t0 + 3.2);
    EXPECT_TRUE(lane.panel_open(scenes::BowlingScene::kStrikePanel));
    EXPECT_EQ(lane.recorder->count("Strike"), 0);
    lane.run_until(t0 + 5.2);
    EXPECT_FALSE(lane.panel_open(scenes::BowlingScene::kStrikePanel));
    ASSERT_NE(lane.recorder->last("Strike"), nullptr);
    EXPECT_NEAR(lane.recorder->last("Strike")->time, t0 + 5.0, 4 * kFrame);
    ASSERT_NE(lane.setter->Clap, nullptr);
    EXPECT_EQ(lane.audio()->count(lane.setter->Clap->name()), 1u);
    lane.run_until(t0 + 10.6);
    EXPECT_EQ(lane.recorder->last("UpdateFrame")->arg, 2);
    EXPECT_EQ(lane.recorder->last("UpdateBowl")->arg, 0);
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(pin(lane, n)->active_self()) << n;
    EXPECT_EQ(lane.keeper->scoreType, "X");
}

// The last bowl of a perfect game: the final score includes the strike
// reported 2 s late, the end panel opens 7 s and a new game begins 8 s after
// the judgement; RePlay brings the game panel back at once.
TEST(BowlingPinSetter, GameEndTimingsAndRePlay) {
    Lane lane;
    lane.run_until(4.0);
    ws::GameObject& camera = lane.keeper->game_object();
    for (int bowl = 1; bowl <= 11; ++bowl) {
        camera.send_message("Strike");
        camera.send_message("UpdateBowl", bowl <= 9 ? 0 : bowl - 9);
    }
    lane.setter->bowlFrame = 10;
    lane.setter->bowlCount = 2;
    lane.setter->finalFrameStrikes = 2;
    knock(lane, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    drop_ball_in_pit(lane);
    const double t0 = lane.now();

    lane.run_until(t0 + 3.1);
    EXPECT_TRUE(ws::Log::contains("Game Over"));
    EXPECT_TRUE(lane.setter->endGame);
    EXPECT_EQ(lane.setter->bowlFrame, 1);
    lane.run_until(t0 + 5.2);
    EXPECT_EQ(PinSetterControl::FinalScore, 300);
    lane.run_until(t0 + 9.9);
    EXPECT_FALSE(lane.panel_open(scenes::BowlingScene::kEndPanel));
    EXPECT_TRUE(lane.panel_open(scenes::BowlingScene::kGamePanel));
    lane.run_until(t0 + 10.1);
    EXPECT_TRUE(lane.panel_open(scenes::BowlingScene::kEndPanel));
    EXPECT_FALSE(lane.panel_open(scenes::BowlingScene::kGamePanel));
    EXPECT_EQ(lane.hw.label(kFinalScoreLabel), "300");
    EXPECT_EQ(lane.recorder->count("BeginGame"), 0);
    lane.run_until(t0 + 11.1);
    ASSERT_EQ(lane.recorder->count("BeginGame"), 1);
    EXPECT_NEAR(lane.recorder->last("BeginGame")->time, t0 + 11.0, 4 * kFrame);
    EXPECT_EQ(lane.keeper->totalScore, 0);
    EXPECT_EQ(PinSetterControl::FinalScore, 300);
    EXPECT_EQ(Graph_Manager::BowlingS, 300.0f) << "the finished game's score waits for the records";

    lane.setter->RePlay();
    lane.hw.step();
    EXPECT_FALSE(lane.panel_open(scenes::BowlingScene::kEndPanel));
    EXPECT_TRUE(lane.panel_open(scenes::BowlingScene::kGamePanel));
    EXPECT_FALSE(lane.setter->endGame);
}

TEST(BowlingController, HoldStopsThrowsForThisVisitOnly) {
    Lane lane;
    lane.run_until(5.5);
    const int rolls = UI_Manager::AdPlayCount;
    lane.hw.component<GameOver>("GameOver")->Hold();
    EXPECT_TRUE(ws::Log::contains("  Bowling_Controller.ResetAbleTrue"));
    lane.run_until(7.0);
    lane.swipe(640, 100, 640, 400);
    lane.run_until(8.0);
    EXPECT_EQ(lane.controller->Swing, 4) << "the tidy step repeats";
    EXPECT_EQ(lane.controller->RollCount, 0);
    EXPECT_EQ(UI_Manager::AdPlayCount, rolls + 1) << "counted once, not once a frame";

    lane.hw.load("Bowling_P1");
    lane.hw.step();
    EXPECT_FALSE(Bowling_Controller::ResetAble) << "a new visit plays again";
}

TEST(BowlingController, WatchThrowNeedsARaiseAndTakesPowerAndSpinFromTheRunUp) {
    Lane lane;
    Watch_Controller::WatchC = true;
    lane.hw.step();
    Watch_Controller* wc = lane.controller->WC;
    ASSERT_NE(wc, nullptr);
    wc->Tx = -9.0f; // lowered without a raise first: no throw
    lane.run_until(5.5);
    EXPECT_EQ(lane.controller->Swing, 0);
    wc->Tx = 0.0f;
    lane.hw.step();
    wc->Tx = -9.0f;
    lane.hw.step();
    EXPECT_EQ(lane.controller->Swing, 1);
    wc->Tx = 0.0f; // the wrist comes up during the run-up
    wc->Ty = -2.0f;
    lane.run_until([&] { return lane.controller->Swing == 2; }, 2.0);
    EXPECT_FLOAT_EQ(lane.controller->Speed, 500.0f);
    EXPECT_FLOAT_EQ(lane.controller->SpinZ, 20.0f);
    EXPECT_FLOAT_EQ(wc->Value1, 20.0f);
    EXPECT_TRUE(lane.controller->BBO->active_self());
    Watch_Controller::WatchC = false;
}

TEST(BowlingController, KeysOnTheDesktopDevelopmentBuild) {
    Lane lane(ws::Platform::DesktopDev);
    lane.run_until(5.5);
    lane.hw.key_down(ws::KeyCode::Alpha3);
    lane.hw.press(ws::KeyCode::Down);
    EXPECT_GE(lane.controller->Swing, 1);
    EXPECT_EQ(lane.controller->RollCount, 1);
    ASSERT_TRUE(lane.run_until([&] { return lane.controller->Swing == 2; }, 2.0));
    EXPECT_FLOAT_EQ(lane.controller->Speed, 700.0f);
    lane.hw.key_up(ws::KeyCode::Alpha3);

    Lane device;
    device.run_until(5.5);
    device.hw.press(ws::KeyCode::Down);
    EXPECT_EQ(device.controller->Swing, 0) << "the phone build has no key throw";
}

// One swipe throws the same ball at every screen shape: before, the power
// followed the portrait rule's 0.4 of the height and the side force the
// width, so a tall screen threw harder and a wide one never reached the
// gutter.
TEST(BowlingController, OneSwipeThrowsTheSameBallAtEveryShape) {
    using BC = Bowling_Controller;
    const ws::Vector2 from{300, 100}, to{260, 352};
    const BC::SwipeThrow wide = BC::ThrowOfSwipe(from, to, 1280, 720, true, true);
    for (const auto& [w, h] : {std::pair{720.0f, 1280.0f}, std::pair{720.0f, 720.0f}}) {
        const BC::SwipeThrow t = BC::ThrowOfSwipe(from, to, w, h, true, true);
        EXPECT_FLOAT_EQ(t.Speed, wide.Speed) << w << "x" << h;
        EXPECT_FLOAT_EQ(t.SpinZ, wide.SpinZ) << w << "x" << h;
        EXPECT_FLOAT_EQ(t.BallX, wide.BallX) << w << "x" << h;
    }
    // A landscape screen keeps the power it had: 0.4 of its height gives 600.
    EXPECT_FLOAT_EQ(BC::ThrowOfSwipe({0, 0}, {0, 144}, 1280, 720, true, true).Speed, 300.0f);
    EXPECT_FLOAT_EQ(BC::ThrowOfSwipe({0, 0}, {0, 144}, 720, 1280, false, true).Speed, 300.0f);
    EXPECT_FLOAT_EQ(BC::ThrowOfSwipe({0, 0}, {0, 144}, 1280, 720, false, false).Speed, 0.0f);
    // Sideways a swipe across the shorter side is a full spin of 40.
    EXPECT_FLOAT_EQ(BC::ThrowOfSwipe({720, 0}, {0, 300}, 1280, 720, true, true).SpinZ, 40.0f);
    // A tenth of the shorter side is the shortest throw, either way up.
    EXPECT_FALSE(BC::SwipeIsThrow({0, 0}, {0, 70}, 720, 1280));
    EXPECT_TRUE(BC::SwipeIsThrow({0, 0}, {0, 75}, 1280, 720));
    EXPECT_TRUE(BC::SwipeIsThrow({0, 0}, {0, 75}, 720, 1280));
}

TEST(BowlingController, ShortOrDownwardSwipeIsNoThrow) {
    Lane lane;
    lane.run_until(5.5);
    lane.swipe(640, 400, 640, 100); // downwards
    lane.swipe(640, 100, 640, 160); // shorter than a tenth of the height
    lane.hw.step();
    EXPECT_EQ(lane.controller->Swing, 0);
    EXPECT_EQ(lane.controller->RollCount, 0);
    lane.swipe(900, 100, 400, 400); // right to left: spin one way, side force the other
    EXPECT_EQ(lane.controller->Swing, 1);
    EXPECT_GT(lane.controller->SpinZ, 0.0f);
    EXPECT_LT(lane.controller->BB->BallX, 0.0f);
}

// Whether the player may throw: the controller aims and the rack stands.
bool ready_to_throw(Lane& lane) {
    return lane.controller->Swing == 0 && lane.controller->WaitTime < lane.now() && lane.setter->bReadyToBowl;
}

// The crash sounds of one throw, heard as the ball meets the pins: the
// controller's wait (which counts the pins' contacts) starts before the
// impact, so the crash plays with the ball's first pin hit, long before the
// pin setter judges and sweeps; on a strike the strike sound follows.
TEST(BowlingController, CrashIsHeardAsTheBallMeetsThePins) {
    struct Case {
        const char* name;
        float end_x, end_y; // of a swipe from (640, 100)
        int knocked;
    };
    for (const Case c : {Case{"strike", 664, 430, 10}, Case{"eight pins", 658, 430, 8}}) {
        SCOPED_TRACE(c.name);
        Lane lane;
        ASSERT_TRUE(lane.run_until([&] { return ready_to_throw(lane); }, 20.0));
        lane.swipe(640, 100, c.end_x, c.end_y);
        ASSERT_TRUE(lane.run_until([&] { return lane.controller->Swing == 2; }, 3.0));
        const double released = lane.now();
        ASSERT_TRUE(lane.run_until([&] { return lane.controller->Swing == 4; }, 16.0));
        const auto& ball = *lane.controller->BB;
        const auto& bc = *lane.controller;
        const ws::NullAudioBackend& audio = *lane.audio();
        const auto first = [&](const std::string& clip) {
            for (const ws::AudioPlayRecord& p : audio.plays()) {
                if (p.clip == clip && p.time > released) return p.time;
            }
            return -1.0;
        };
        const double impact = first(ball.Bowing_PinHit->name());
        const double crash = first(bc.Bowling_Pin5->name());
        ASSERT_GT(impact, released);
        EXPECT_GE(crash, impact - 0.05) << "not before the ball reaches the pins";
        EXPECT_LE(crash, impact + 0.25) << "the crash comes with the impact";
        const bowling_test::Message* judged = lane.recorder->last(c.knocked == 10 ? "Strike" : "OpenFrame");
        ASSERT_NE(judged, nullptr);
        if (c.knocked < 10) {
            EXPECT_EQ(judged->arg, c.knocked);
        }
        EXPECT_LT(crash, judged->time - 3.0) << "heard before the pins settle, not during the sweep";
        EXPECT_EQ(audio.count(bc.Bowling_Pin5->name()), 1u);
        if (c.knocked == 10) {
            const double strike = first(bc.Bowling_Strike->name());
            EXPECT_GT(strike, crash - 1e-9);
            EXPECT_LT(strike, impact + 1.5);
        } else {
            EXPECT_EQ(audio.count(bc.Bowling_Strike->name()), 0u) << "a big crash that is no strike";
        }
    }
}

// Bowls straight swipes up the middle until the game is over; the number of
// throws it took (0 and a failure when the lane got stuck).
int play_a_whole_game(Lane& lane) {
    int throws = 0;
    while (!ws::Log::contains("Game Over")) {
        if (!lane.run_until([&] { return ready_to_throw(lane); }, 40.0)) {
            ADD_FAILURE() << "stuck after " << throws << " throws";
            return 0;
        }
        if (throws >= 21) {
            ADD_FAILURE() << "a game has at most 21 bowls";
            return 0;
        }
        lane.skip_ad(); // every third roll brings an advertisement
        lane.swipe(640, 100, 640, 420);
        ++throws;
        if (!lane.run_until([&] { return lane.controller->Swing >= 3 || ws::Log::contains("Game Over"); }, 20.0)) {
            ADD_FAILURE() << "throw " << throws << " never reached the pins";
            return 0;
        }
        lane.run_until([&] { return ws::Log::contains("Game Over") || lane.controller->Swing == 0; }, 20.0);
    }
    return throws;
}

// A whole game by touch, straight swipes up the middle, until the end panel
// shows the final score and a new game begins.
TEST(BowlingGame, TenFramesByTouchSwipes) {
    Lane lane;
    const auto ready = [&] { return ready_to_throw(lane); };
    const int throws = play_a_whole_game(lane);
    ASSERT_GT(throws, 0);
    EXPECT_GE(throws, 11);
    // Every roll counts towards the lane's own threshold: one advertisement
    // about once a game.
    const size_t ads = ws::Log::count("Regular ad closed");
    EXPECT_LE(ads, 1u);
    // (the last roll is tidied, and counted, a few seconds after the game ends)
    EXPECT_NEAR(UI_Manager::AdPlayCount + static_cast<int>(ads) * scenes::BowlingScene::kRollsPerAdvertisement, throws, 1);
    const int marks = static_cast<int>(lane.keeper->scoreType.size());
    EXPECT_EQ(marks, throws) << lane.keeper->scoreType;

    ASSERT_TRUE(lane.run_until([&] { return lane.panel_open(scenes::BowlingScene::kEndPanel); }, 8.0));
    const int final = PinSetterControl::FinalScore;
    EXPECT_EQ(final, lane.keeper->totalScore);
    EXPECT_EQ(static_cast<int>(lane.keeper->scoresPerFrame.size()), 10);
    EXPECT_GT(final, 0);
    lane.hw.step();
    EXPECT_EQ(lane.hw.label(kFinalScoreLabel), std::to_string(final));

    // A new game: the keeper starts afresh, the records keep the last score
    // until the new game's first bowl is reported.
    ASSERT_TRUE(lane.run_until([&] { return lane.recorder->count("BeginGame") == 1; }, 2.0));
    EXPECT_EQ(lane.keeper->totalScore, 0);
    EXPECT_EQ(Graph_Manager::BowlingS, static_cast<float>(final));

    // Play stops at the end of the game: behind the end card a swipe starts
    // no next game (it used to, with its "STRIKE!" over "Game Over").
    ASSERT_TRUE(lane.run_until([&] { return lane.controller->Swing == 0 && lane.setter->bReadyToBowl; }, 20.0));
    lane.skip_ad();
    lane.swipe(640, 100, 640, 420);
    lane.run_until(lane.now() + 3.0);
    EXPECT_EQ(lane.controller->Swing, 0) << "no throw before RePlay";
    EXPECT_TRUE(lane.keeper->scoreType.empty());
    EXPECT_TRUE(lane.panel_open(scenes::BowlingScene::kEndPanel));

    // RePlay on the end panel, by a tap on its button.
    ws::GameObject* replay = lane.hw.find(kRePlayButton);
    ASSERT_NE(replay, nullptr);
    lane.run_until(lane.now() + 1.0); // the panel rests open and takes touches
    const ws::Vector2 at = ws::screen_rect_of(*replay).center();
    lane.skip_ad();
    lane.hw.tap(at.x, at.y);
    lane.hw.step(3);
    EXPECT_FALSE(lane.panel_open(scenes::BowlingScene::kEndPanel));
    EXPECT_TRUE(lane.panel_open(scenes::BowlingScene::kGamePanel));

    ASSERT_TRUE(lane.run_until(ready, 20.0));
    lane.swipe(640, 100, 640, 420);
    ASSERT_TRUE(lane.run_until([&] { return !lane.keeper->scoreType.empty(); }, 30.0));
    lane.hw.step();
    EXPECT_EQ(lane.keeper->scoreType.size(), 1u) << "the new game's first bowl";
    EXPECT_EQ(Graph_Manager::BowlingS, static_cast<float>(lane.keeper->totalScore));
}

// The player finishes a game, leaves by the menu (which holds the lane) and
// opens the records from the home menu: today's bowling score is the game's.
TEST(BowlingGame, RecordsScreenBanksTheFinishedGame) {
    Lane lane;
    ASSERT_GT(play_a_whole_game(lane), 0);
    ASSERT_TRUE(lane.run_until([&] { return lane.panel_open(scenes::BowlingScene::kEndPanel); }, 8.0));
    const int final = PinSetterControl::FinalScore;
    ASSERT_GT(final, 0);
    lane.run_until(lane.now() + 1.0);
    lane.skip_ad();

    ws::EventSystem& events = *ws::EventSystem::of(lane.hw.world());
    ASSERT_TRUE(events.click_object(*lane.hw.find(kRePlayButton)));
    lane.hw.run_for(1.0);
    ASSERT_TRUE(events.click_object(*lane.hw.find("/Canvas/Panel_Game/Btn_Menu")));
    lane.hw.run_for(1.0);
    ASSERT_TRUE(events.click_object(*lane.hw.find("/Canvas/Quit/Card/Btn_Yes")));
    EXPECT_TRUE(Bowling_Controller::ResetAble) << "leaving holds the throw cycle";
    ASSERT_TRUE(lane.run_until([&] { return lane.hw.find("Btn_Record") != nullptr; }, 5.0)) << "the home menu";
    lane.hw.run_for(1.0);
    lane.skip_ad(); // leaving counts as a roll for the advertisements
    ASSERT_TRUE(events.click_object(*lane.hw.find("Btn_Record")));
    ASSERT_TRUE(lane.run_until([&] { return lane.hw.find("Graph_Manager") != nullptr; }, 5.0));
    const Graph_Manager* records = lane.hw.component<Graph_Manager>("Graph_Manager");
    const std::string today = records->DV.yyyymmdd();
    lane.hw.step();
    EXPECT_FLOAT_EQ(ws::Preferences::current().get_float(today + "OS"), static_cast<float>(final));
    EXPECT_EQ(Graph_Manager::BowlingS, 0.0f) << "banked once";
}

} // namespace

namespace {

// A weak throw (the desktop build's key 1 gives the weakest ball) that comes
// to rest on the lane before the pins is a bowl of 0 pins: judged, and the
// game goes on with the second bowl of the frame.
TEST(BowlingShortBall, AWeakThrowThatStopsShortIsJudgedAsNoPins) {
    Lane lane(ws::Platform::DesktopDev);
    lane.run_until(5.5);
    lane.hw.key_down(ws::KeyCode::Down);
    lane.hw.key_down(ws::KeyCode::Alpha1);
    lane.hw.step(2);
    lane.hw.key_up(ws::KeyCode::Down);
    ASSERT_TRUE(lane.run_until([&] { return lane.controller->Swing >= 2; }, 10.0)) << "released";
    lane.hw.key_up(ws::KeyCode::Alpha1);
    EXPECT_FLOAT_EQ(lane.controller->Speed, 30.0f);
    ASSERT_TRUE(lane.run_until([&] { return lane.controller->Swing == 3; }, 30.0));
    ASSERT_TRUE(lane.run_until([&] { return lane.controller->Swing == 4; }, 30.0));
    EXPECT_LT(lane.controller->BBO->transform().position().z, scenes::BowlingLayout::kHeadPinZ) << "stopped short";
    ASSERT_TRUE(lane.run_until([&] { return lane.setter->bReadyToBowl && lane.recorder->count("OpenFrame") == 1; }, 15.0));
    EXPECT_TRUE(ws::Log::contains("The ball stopped short of the pins"));
    EXPECT_TRUE(ws::Log::contains("Knocked down 0 pins, 10 pins still standing."));
    EXPECT_EQ(lane.setter->bowlCount, 1) << "the frame's second bowl comes next";
}

} // namespace
