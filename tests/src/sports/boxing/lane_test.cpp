// The note lane: spawning and the pool, the judge's windows and verdicts,
// combo and score, the result panel, and the level a round earns.

#include <gtest/gtest.h>

#include "engine/format/number_format.h"
#include "engine/ui/image.h"
#include "src/sports/boxing/Effect.h"
#include "engine/ui/text.h"
#include "src/shell/UI_Manager.h"
#include "tests/src/sports/boxing/ring_fixture.h"

namespace {

using boxing_test::Ring;
namespace names = scenes::boxing_names;
using L = scenes::BoxingLayout;

// Steps until the oldest note on the lane is at or left of x.
Note* note_reaching(Ring& ring, float x) {
    // Notes travel left, so x falls until the test holds. The result is null if the lane stayed
    // empty for the ten seconds, which is why callers assert on it before use.
    Note* n = nullptr;
    ring.hw.step_until([&] { return (n = ring.front()) && ring.x_of(*n) <= x; }, 10.0);
    return n;
}

// Levels outside 1 to 5 take the nearest end: 0 behaves like 1, and 7 like 5.
TEST(BoxingLane, LevelSetsRhythmAndSpeed) {
    struct Row {
        int level, bpm;
        float speed;
    };
    const Row rows[] = {{0, 30, 400}, {1, 30, 400}, {2, 45, 650}, {3, 50, 750},
                        {4, 60, 900}, {5, 120, 1150}, {7, 120, 1150}};
    for (const Row& r : rows) {
        EXPECT_EQ(NoteManager::bpm_for(r.level), r.bpm) << r.level;
        EXPECT_EQ(NoteManager::speed_for(r.level), r.speed) << r.level;
    }
}

// A window's index is also its slot in the judge's record, so the order of the widths decides
// which verdict is counted.
TEST(BoxingLane, WindowsAreCentredOnTheFrameBestFirst) {
    Ring ring;
    for (std::size_t i = 0; i < L::kWindowWidths.size(); ++i) {
        EXPECT_FLOAT_EQ(ring.judge->timingBoxs[i].first, L::kCenterX - L::kWindowWidths[i] / 2) << i;
        EXPECT_FLOAT_EQ(ring.judge->timingBoxs[i].second, L::kCenterX + L::kWindowWidths[i] / 2) << i;
    }
}

TEST(BoxingLane, NotesSpawnAtTheLevelsRhythmFromThePool) {
    Ring ring;
    ObjectPoll* pool = ObjectPoll::instance;
    ASSERT_NE(pool, nullptr);
    // A note is either waiting in the pool or listed with the judge, so at the start the two sizes
    // add up to the pool's count.
    EXPECT_EQ(pool->noteQueue.size(), static_cast<std::size_t>(L::kPoolCount) - ring.judge->boxNoteList.size());
    ring.hw.run_for(5.0);
    // Level 1: one note every 2 s, each travelling 400 units a second.
    ASSERT_EQ(ring.judge->boxNoteList.size(), 2u);
    Note* first = ring.front();
    Note* second = ring.judge->boxNoteList[1];
    // The first note has travelled 2 s longer, 800 units, but the two may have started at
    // different x. The least gap is therefore 800 less the width of the spawn range, with 10 units
    // spare for frame timing.
    const float gap = ring.x_of(*second) - ring.x_of(*first);
    EXPECT_GT(gap, 2.0f * 400.0f - (ObjectPoll::kPosMaxX - ObjectPoll::kPosMinX) - 10.0f);
    EXPECT_LT(ring.x_of(*first), ObjectPoll::kPosMaxX);
    EXPECT_EQ(Note::noteSpeed, 400.0f);
}

// Empties the pool by hand to show that a spawn that is due waits without losing its time, and
// goes ahead as soon as one note is back.
TEST(BoxingLane, EmptyPoolHoldsTheSpawnUntilANoteReturns) {
    Ring ring;
    ObjectPoll* pool = ObjectPoll::instance;
    NoteQueue held;
    held.reserve(static_cast<std::size_t>(L::kPoolCount));
    while (ws::GameObject* n = pool->noteQueue.Dequeue()) held.Enqueue(n);
    // Ten seconds is well past the 2 s beat of level 1, so a spawn is due on the next step.
    ring.notes->currentTime = 10.0;
    ring.hw.step();
    EXPECT_GE(ring.notes->currentTime, 10.0) << "nothing spawned, the time stands";
    // Exactly one note goes back, so exactly one can be spawned, and only then is the beat taken
    // off the time.
    pool->noteQueue.Enqueue(held.Dequeue());
    const std::size_t listed = ring.judge->boxNoteList.size();
    ring.hw.step();
    EXPECT_EQ(ring.judge->boxNoteList.size(), listed + 1);
    EXPECT_LT(ring.notes->currentTime, 10.0);
}

TEST(BoxingLane, RightKindInTheBestWindowScoresAndHidesTheNote) {
    Ring ring;
    // Waits for the right edge of the narrowest window, which is where a note moving left enters
    // it.
    Note* n = note_reaching(ring, L::kCenterX + L::kWindowWidths[0] / 2);
    ASSERT_NE(n, nullptr);
    // The judge compares the second argument with the note's ID. Passing that ID makes the kind
    // right whichever note was drawn; the first argument only picks the boxer's move.
    ring.bc->Punch(punch::kLeftStraight, n->ID);
    EXPECT_EQ(ring.judge->judgememtRecord[0], 1);
    EXPECT_TRUE(ring.judge->enable);
    EXPECT_FALSE(n->GetNoteFlag()) << "its picture is gone";
    EXPECT_FALSE(ring.judge->Listed(*n));
    EXPECT_EQ(ring.score->currentScore, 10);
    EXPECT_EQ(ring.combo->currentCombo, 1);
    // It travels on hidden and is never counted again.
    ASSERT_TRUE(ring.hw.step_until([&] { return !n->game_object().active_self(); }, 5.0));
    EXPECT_EQ(ring.judge->judgememtRecord[TimingManager::kMiss], 0);
    EXPECT_EQ(ring.combo->currentCombo, 1);
}

TEST(BoxingLane, WrongKindIsAMissOnceWhenItsNoteLeaves) {
    Ring ring;
    // Starts from a combo of 4, so that a reset can be seen and the best combo has a value to
    // keep.
    ring.combo->IncreaseCombo(4);
    Note* n = note_reaching(ring, L::kCenterX);
    ASSERT_NE(n, nullptr);
    // Steps to the next kind and wraps round, so the result always differs from the note's own:
    // with four kinds, 3 gives 4, and 4 gives 4 % 4 + 1 = 1.
    const int wrong = n->ID % punch::kKinds + 1;
    ring.bc->Punch(punch::kLeftStraight, wrong);
    EXPECT_FALSE(ring.judge->enable);
    EXPECT_TRUE(n->GetNoteFlag()) << "the picture stays";
    EXPECT_EQ(ring.judge->judgememtRecord, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(ring.combo->currentCombo, 4) << "no combo change on the spot";
    EXPECT_EQ(ring.score->currentScore, 0);
    const auto* effect = ring.hw.component<Effect>("/Canvas/Game/Verdict");
    // The player sees the miss picture at once, although the miss is counted and the combo reset
    // only when the note leaves the lane.
    EXPECT_EQ(effect->EffectTextImage->sprite(), effect->EffectTextSprite[TimingManager::kMiss]);

    ASSERT_TRUE(ring.hw.step_until([&] { return !n->game_object().active_self(); }, 5.0));
    EXPECT_EQ(ring.judge->judgememtRecord[TimingManager::kMiss], 1);
    EXPECT_EQ(ring.combo->currentCombo, 0);
    EXPECT_EQ(ring.combo->maxCombo, 4);
    EXPECT_EQ(ring.hw.label(names::kComboLabel), "0");
}

TEST(BoxingLane, OlderNoteIsJudgedFirstAndWindowEdgesCount) {
    Ring ring;
    ring.hw.run_for(2.2);
    // Stops the spawning after 2.2 s, just past the first beat at 2 s, so that only the older note
    // is on the lane.
    ring.notes->NoteActive = false;
    ASSERT_GE(ring.judge->boxNoteList.size(), 1u);
    Note* older = ring.front();
    // Put the older note on the edge of the worst window and a second note
    // dead centre; the punch judges the older one, in window 3.
    ring.notes->NoteActive = true;
    // Makes a spawn overdue, and NoteActive is on for this one step only, so exactly one younger
    // note joins.
    ring.notes->currentTime = 100.0;
    ring.hw.step();
    ring.notes->NoteActive = false;
    ASSERT_EQ(ring.judge->boxNoteList.size(), 2u);
    Note* younger = ring.judge->boxNoteList[1];
    Note::noteSpeed = 0.0f; // hold them still for the punch
    // Exactly on the right edge of the widest window, which must still count as inside.
    older->transform().set_local_position({L::kCenterX + L::kWindowWidths[3] / 2, 0, 0});
    younger->transform().set_local_position({L::kCenterX, 0, 0});
    // Call is the kind the judge looks for. Setting it and calling CheckTiming directly tests the
    // judging without throwing a punch.
    Note::Call = older->ID;
    ring.judge->CheckTiming();
    EXPECT_EQ(ring.judge->judgememtRecord[3], 1);
    EXPECT_FALSE(ring.judge->Listed(*older));
    EXPECT_TRUE(ring.judge->Listed(*younger));
    Note::Call = younger->ID;
    ring.judge->CheckTiming();
    EXPECT_EQ(ring.judge->judgememtRecord[0], 1) << "centred: the best window, though all four hold it";
}

// With no note to wait for, the miss is counted and the combo reset at once, unlike a wrong kind,
// which waits for its note to leave.
TEST(BoxingLane, PunchOnAnEmptyLaneIsAMiss) {
    Ring ring;
    ring.combo->IncreaseCombo(3);
    ring.bc->Punch(punch::kLeftHook, punch::kKindLeftHook);
    EXPECT_EQ(ring.judge->judgememtRecord[TimingManager::kMiss], 1);
    EXPECT_EQ(ring.combo->currentCombo, 0);
    EXPECT_EQ(ring.combo->maxCombo, 3);
}

// Each full ten of the combo adds 10 before the weight is applied: a combo of 25 at 0.5 gives (10
// + 20) * 0.5 = 15, and a combo of 3 at 0.25 gives 2.5, cut to 2.
TEST(BoxingScore, ComboBonusCountsFullTens) {
    EXPECT_EQ(ScoreManager::points(10, 10, 9, 1.0f), 10);
    EXPECT_EQ(ScoreManager::points(10, 10, 10, 1.0f), 20);
    EXPECT_EQ(ScoreManager::points(10, 10, 25, 0.5f), 15);
    EXPECT_EQ(ScoreManager::points(10, 10, 3, 0.25f), 2) << "the fraction is dropped";

    Ring ring;
    for (int i = 0; i < 9; ++i) ring.score->IncreaseScore(0);
    EXPECT_EQ(ring.score->currentScore, 90);
    // The hit itself joins the combo before the bonus is worked out, so the tenth adds 20 and 90
    // becomes 110.
    ring.score->IncreaseScore(0);
    EXPECT_EQ(ring.score->currentScore, 110) << "the 10th hit adds 20";
    // The next hit is the eleventh, still one full ten, so it adds 20; passing a thousand also
    // shows the separator in the label.
    ring.score->currentScore = 1240;
    ring.score->IncreaseScore(0);
    EXPECT_EQ(ring.hw.label(names::kScoreLabel), "1,260");
}

TEST(BoxingScore, ComboUpFiresPastTwo) {
    Ring ring;
    ws::Animator* anim = ring.combo->myAnim;
    ASSERT_NE(anim, nullptr);
    ring.combo->IncreaseCombo(1);
    ring.combo->IncreaseCombo(1);
    EXPECT_FALSE(anim->is_trigger_set("ComboUp")) << "1 to 2";
    ring.combo->IncreaseCombo(1);
    EXPECT_TRUE(anim->is_trigger_set("ComboUp")) << "2 to 3";
    EXPECT_EQ(ring.hw.label(names::kComboLabel), "3");
}

// The division drops the remainder: 149 / 50 gives 2 coins, and 150 is the first score to give 3.
TEST(BoxingResult, CoinsAreTheScoreOverFifty) {
    Ring ring;
    for (const auto& [score, coins] : {std::pair{149, "2"}, std::pair{150, "3"}, std::pair{0, "0"}}) {
        ring.score->currentScore = score;
        ring.result->ShowResult();
        EXPECT_EQ(ring.hw.label(names::kResultCoin), coins) << score;
    }
    EXPECT_TRUE(ring.result->goUl->active_self());
}

TEST(BoxingResult, RoundEndSetsTheLevelFromTheScore) {
    struct Row {
        int score, level;
    };
    // Each limit still belongs to the lower level: 300 stays at level 1 and 301 reaches level 2.
    const Row rows[] = {{0, 1}, {300, 1}, {301, 2}, {650, 2}, {651, 3}, {1000, 3}, {1001, 4}, {2000, 4}, {2001, 5}};
    for (const Row& r : rows) EXPECT_EQ(Boxing_Controller::LevelForScore(r.score), r.level) << r.score;

    for (const Row& r : {Row{650, 2}, Row{651, 3}, Row{2001, 5}}) {
        Ring ring;
        // The ad counter is static and outlives a ring, so the check compares it with its value
        // before the round's end.
        const int ads = UI_Manager::AdPlayCount;
        ring.score->currentScore = r.score;
        ring.combo->IncreaseCombo(7);
        // With no time left, the next step ends the round: it sets the level, stops the spawning,
        // clears the lane and fills in the result labels.
        ring.clock->PlayTime = 0.0f;
        ring.hw.step();
        EXPECT_TRUE(ring.bc->goNext);
        EXPECT_EQ(ring.bc->Swing, Boxing_Controller::kOver);
        EXPECT_EQ(ring.notes->level, r.level) << r.score;
        EXPECT_FALSE(ring.notes->NoteActive);
        EXPECT_TRUE(ring.judge->boxNoteList.empty());
        EXPECT_EQ(UI_Manager::AdPlayCount, ads + 1);
        EXPECT_EQ(ring.hw.label(names::kResultScore), ws::format_number(r.score, "#,##0"));
        EXPECT_EQ(ring.hw.label(names::kResultMaxCombo), "7");
        // The panels, the level label and the note speed are checked only after a further second,
        // as they need not have changed in the step that ends the round.
        ring.hw.run_for(1.0);
        EXPECT_TRUE(ring.open(names::kResultPanel));
        EXPECT_FALSE(ring.open(names::kGamePanel));
        EXPECT_EQ(ring.hw.label(names::kLevelLabel), std::to_string(r.level));
        EXPECT_EQ(Note::noteSpeed, NoteManager::speed_for(r.level));
    }
}

} // namespace
