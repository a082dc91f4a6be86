// Whole rounds: played by taps timed to the notes to the result panel, the
// records screen banking the landed punches, a new round in place, the
// result's time-out, and a round that allocates nothing.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/format/number_format.h"
#include "engine/storage/preferences.h"
#include "engine/ui/collider_2d.h"
#include "engine/ui/event_system.h"
#include "src/platform/AdService.h"
#include "src/records/Graph_Manager.h"
#include "src/shell/UI_Manager.h"
#include "tests/support/alloc_counter.h"
#include "tests/src/sports/boxing/ring_fixture.h"

namespace {

using boxing_test::Ring;
namespace names = scenes::boxing_names;
using L = scenes::BoxingLayout;

// Plays until the round ends: each note gets the gesture of its kind as it
// reaches the centre. Returns the notes punched.
int play_round(Ring& ring) {
    int punched = 0;
    while (!ring.bc->goNext && ring.now() < L::kGetTime + 5.0) {
        Note* n = ring.front();
        if (n && ring.x_of(*n) <= L::kCenterX + 2.0f * Note::noteSpeed / 60.0f) {
            ring.throw_kind(n->ID); // two frames: it ends near the centre
            ++punched;
        } else {
            ring.hw.step();
        }
    }
    return punched;
}

void skip_ad(Ring& ring) {
    if (!platform::AdService::is_showing()) return;
    if (ws::GameObject* skip = ring.hw.find("/Advertisement/Canvas/Btn_Skip")) {
        ws::EventSystem::of(ring.hw.world())->click_object(*skip);
        ring.hw.step();
    }
}

TEST(BoxingRound, TappedToTheNotesItEndsWithTheResultAndTheRecordsBankThePunches) {
    Ring ring;
    const int punched = play_round(ring);
    ASSERT_TRUE(ring.bc->goNext) << "the clock ran out";
    EXPECT_GT(punched, 20);
    const int score = ring.score->currentScore;
    EXPECT_GT(score, 0);
    EXPECT_GT(ring.judge->judgememtRecord[0], 20) << "punched at the centre: perfect";
    EXPECT_EQ(ring.notes->level, Boxing_Controller::LevelForScore(score));
    ring.hw.run_for(1.0);
    EXPECT_TRUE(ring.open(names::kResultPanel));
    EXPECT_EQ(ring.hw.label(names::kResultScore), ws::format_number(score, "#,##0"));
    EXPECT_GT(ring.bc->Count, 20) << "the punches landed on the opponent";
    EXPECT_EQ(Graph_Manager::BoxingS, static_cast<float>(ring.bc->Count));

    const int landed = ring.bc->Count;
    ASSERT_TRUE(ring.hw.load("02_Record"));
    ring.hw.step();
    const auto* records = ring.hw.component<Graph_Manager>("Graph_Manager");
    ASSERT_NE(records, nullptr);
    EXPECT_FLOAT_EQ(ws::Preferences::current().get_float(records->DV.yyyymmdd() + "BS"), static_cast<float>(landed));
    EXPECT_EQ(Graph_Manager::BoxingS, 0.0f) << "banked once";
}

TEST(BoxingRound, NextStartsANewRoundInPlace) {
    Ring ring;
    ring.score->currentScore = 700;
    ring.combo->IncreaseCombo(5);
    ring.clock->PlayTime = 0.0f;
    ring.hw.run_for(1.0);
    skip_ad(ring);
    ASSERT_TRUE(ring.open(names::kResultPanel));
    const int ads = UI_Manager::AdPlayCount;

    ASSERT_TRUE(ws::EventSystem::of(ring.hw.world())->click_object(*ring.hw.find(names::kNextButton)));
    EXPECT_EQ(UI_Manager::AdPlayCount, ads + 1);
    EXPECT_FALSE(ring.bc->goNext);
    EXPECT_EQ(ring.score->currentScore, 0);
    EXPECT_EQ(ring.hw.label(names::kScoreLabel), "0");
    EXPECT_EQ(ring.combo->maxCombo, 0);
    EXPECT_EQ(ring.judge->judgememtRecord, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(ring.clock->PlayTime, L::kGetTime);
    ring.hw.run_for(3.0);
    EXPECT_EQ(ring.bc->Swing, Boxing_Controller::kRunning);
    EXPECT_FALSE(ring.bc->goNext) << "the round runs again rather than ending at once";
    EXPECT_TRUE(ring.open(names::kGamePanel));
    EXPECT_FALSE(ring.judge->boxNoteList.empty()) << "notes come again";
    EXPECT_EQ(ring.notes->level, 3) << "at the level the last round earned";
    EXPECT_LT(ring.clock->PlayTime, L::kGetTime - 2.0f) << "the clock runs";
    EXPECT_EQ(ring.hw.label(names::kClockLabel), "0:" + std::to_string(static_cast<int>(std::ceil(ring.clock->PlayTime))));
}

TEST(BoxingRound, UntouchedResultReturnsHomeAfterFifteenSeconds) {
    Ring ring;
    ring.clock->PlayTime = 0.0f;
    ring.hw.step();
    const double end = ring.now();
    ring.hw.run_for(Boxing_Controller::kResultTimeout - 1.0);
    EXPECT_NE(ring.hw.find(names::kPlayerManager), nullptr);
    ASSERT_TRUE(ring.hw.step_until([&] { return ring.hw.find("Btn_Boxing") != nullptr; }, 3.0));
    EXPECT_NEAR(ring.now() - end, Boxing_Controller::kResultTimeout, 0.1);
}

// The sport's own per-frame work allocates nothing: spawning from the pool,
// the notes' travel, judging punches, notes running out and returning, the
// round clock, the labels. Each frame the world steps first (the whole
// frame, with the engine, the shared watch controller and the meter, is
// measured by the frame-cost bench, not here); then the counter watches the
// same work of the sport driven once more by hand.
TEST(BoxingRound, PerFrameWorkOfARoundAllocatesNothing) {
    Ring ring;
    ring.hw.run_for(6.0); // the first notes are out and the labels have their sizes
    ws::Transform& lane = ring.hw.find(names::kNoteLane)->transform();
    std::uint64_t allocations = 0;
    int punched = 0, ran_out = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        ring.hw.step();
        const wstest::AllocCounter count;
        ring.notes->update();
        for (ws::Transform* child : lane.children()) {
            Note* n = child->game_object().get_component<Note>();
            if (!n || !child->game_object().active_self()) continue;
            n->update();
            // Leaving the lane, handled here before the world sees it.
            if (ring.x_of(*n) < -L::kLaneBack) {
                ring.notes->on_trigger_exit_2d(*child->game_object().get_component<ws::Collider2D>());
                ++ran_out;
            }
        }
        if (Note* n = ring.front(); n && frame % 2 == 0 && ring.x_of(*n) <= 0.0f) {
            ring.bc->Punch(punch::kLeftStraight, n->ID);
            ++punched;
        }
        ring.clock->update();
        ring.bc->UI_Display();
        allocations += count.allocations();
    }
    EXPECT_GT(punched, 5);
    EXPECT_GT(ran_out, 5);
    EXPECT_GT(ring.score->currentScore, 0);
    EXPECT_EQ(allocations, 0u);
}

} // namespace
