// A round plays fair: a wrist punch is judged as the touch punch of its
// kind, every note kind comes, every judged hit lands and counts, the HUD
// and the result card say what they show, and the back key over the result
// comes back to it.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/text.h"
#include "src/platform/LaunchState.h"
#include "src/records/Graph_Manager.h"
#include "tests/src/sports/boxing/ring_fixture.h"

namespace {

using boxing_test::Ring;
namespace names = scenes::boxing_names;
using L = scenes::BoxingLayout;

int hits(const Ring& ring) {
    int n = 0;
    for (int i = 0; i < TimingManager::kMiss; ++i) n += ring.judge->judgememtRecord[static_cast<std::size_t>(i)];
    return n;
}

// Ends the round at once: the clock run out.
bool end_round(Ring& ring) {
    ring.clock->PlayTime = 0.0f;
    ring.hw.step(2);
    return ring.bc->goNext;
}

// The tilt of a left-hand wrist punch of each kind (kind 3, the right hook,
// needs the right hand).
float left_tilt(int kind) {
    switch (kind) {
    case punch::kKindStraight: return 0.0f;
    case punch::kKindLeftHook: return 2.0f;
    default: return 8.0f;
    }
}

// Under watch control a wrist punch on a note in the best window scores as
// a touch punch of its kind would.
TEST(BoxingFairPlay, AWristPunchIsJudgedAgainstTheOldestNote) {
    reset_launch_state();
    Ring ring;
    Watch_Controller::WatchC = true;
    int thrown = 0;
    while (thrown < 3 && ring.now() < 40.0) {
        Note* n = ring.front();
        const bool ready = ring.bc->Hand == punch::kNone && ring.now() > ring.bc->LTime + 0.05f;
        if (n && n->ID != punch::kKindRightHook && ready && ring.x_of(*n) <= L::kCenterX + Note::noteSpeed / 60.0f) {
            ring.wc->Tx = left_tilt(n->ID);
            ring.wc->TpxA = 1.0f;
            ring.wc->TTx = 7.0f;
            ++thrown;
        }
        ring.hw.step();
        ring.wc->TpxA = 0.0f;
        ring.wc->TTx = 0.0f;
    }
    ASSERT_EQ(thrown, 3);
    EXPECT_EQ(ring.judge->judgememtRecord[0], 3) << "three perfect hits";
    EXPECT_GT(ring.score->currentScore, 0);
}

// Every kind is in the pool, whatever the seed (a mix drawn once left a
// kind out of about one visit in five).
TEST(BoxingFairPlay, EveryKindComesInEverySeed) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        app::RunOptions o = boxing_test::options_for(ws::Platform::Device, 1280, 720);
        o.seed = seed;
        wstest::HeadlessWorld hw(o);
        hw.load("Boxing_P2");
        hw.step();
        std::set<int> kinds;
        for (const Note* n : hw.world().find_objects_of_type<Note>(true)) kinds.insert(n->ID);
        EXPECT_EQ(kinds.size(), 4u) << "seed " << seed;
    }
}

// At level 5 (a note every half second, a punch lasting a second) every
// perfect hit lands on the opponent and counts for the records.
TEST(BoxingFairPlay, EveryJudgedHitLandsAndCounts) {
    reset_launch_state();
    Ring ring;
    ring.notes->level = 5;
    while (!ring.bc->goNext && ring.now() < 30.0) {
        Note* n = ring.front();
        if (n && ring.x_of(*n) <= L::kCenterX + 2.0f * Note::noteSpeed / 60.0f) {
            ring.throw_kind(n->ID);
        } else {
            ring.hw.step();
        }
    }
    ring.hw.run_for(1.5); // the last hits land
    ASSERT_GT(hits(ring), 40);
    EXPECT_EQ(ring.bc->Count, hits(ring)) << "each judged hit landed once";
    EXPECT_EQ(Graph_Manager::BoxingS, static_cast<float>(hits(ring)));
}

// The clock says it is one, of the round's time left, and which round it
// is; the result card names the round and gives a grade, the level's change
// and its countdown home; Next starts the next round.
TEST(BoxingFairPlay, TheClockAndTheCardSayWhatTheyShow) {
    reset_launch_state();
    Ring ring;
    EXPECT_EQ(ring.hw.label("/Canvas/Game/RoundClock/Caption"), "Round 1 \u00b7 time left");
    ring.hw.run_for(1.5);
    EXPECT_EQ(ring.hw.label(names::kClockLabel), "0:59");
    ASSERT_TRUE(end_round(ring));
    EXPECT_EQ(ring.hw.label("/Canvas/Next/Card/Title"), "Round 1 over");
    EXPECT_EQ(ring.hw.label("/Canvas/Next/Card/txtGrade"), "Grade D") << "nothing hit";
    EXPECT_EQ(ring.hw.label("/Canvas/Next/Card/txtLevelChange"), "Level 1 kept");
    EXPECT_EQ(ring.hw.label("/Canvas/Next/Card/txtLeaving"), "Home in 15 s");
    ring.hw.run_for(5.0);
    EXPECT_EQ(ring.hw.label("/Canvas/Next/Card/txtLeaving"), "Home in 10 s");
    ring.bc->GONext();
    ring.hw.step();
    EXPECT_EQ(ring.hw.label("/Canvas/Game/RoundClock/Caption"), "Round 2 \u00b7 time left");
    EXPECT_EQ(ring.hw.label(names::kClockLabel), "1:00");
    ASSERT_TRUE(end_round(ring));
    EXPECT_EQ(ring.hw.label("/Canvas/Next/Card/Title"), "Round 2 over");
}

TEST(BoxingFairPlay, GradesByTheShareOfNotesHit) {
    struct Row {
        std::array<int, 5> record;
        const char* grade;
    };
    const Row rows[] = {{{10, 0, 0, 0, 0}, "S"}, {{0, 10, 0, 0, 0}, "A"}, {{0, 0, 10, 0, 0}, "C"},
                        {{5, 0, 0, 0, 5}, "C"},  {{0, 0, 0, 0, 0}, "D"},  {{6, 2, 0, 0, 2}, "A"}};
    for (const Row& r : rows) EXPECT_STREQ(Boxing_Controller::GradeFor(r.record), r.grade);
}

// Hints speak of the way this player punches.
TEST(BoxingFairPlay, HintsNameTheWatchTheKeysOrTheButtons) {
    struct Case {
        ws::Platform platform;
        bool watch, viewer;
        const char* has;
        const char* lacks;
    };
    const Case cases[] = {{ws::Platform::Desktop, false, false, "Space", "watch"},
                          {ws::Platform::Device, false, false, "Tap", "Space"},
                          {ws::Platform::Desktop, true, false, "watch", "Swipe"},
                          {ws::Platform::Desktop, false, true, "Look at a button", "Swipe"}};
    for (const Case& c : cases) {
        app::RunOptions o = boxing_test::options_for(c.platform, 1280, 720);
        o.viewer = c.viewer;
        wstest::HeadlessWorld hw(o);
        Watch_Controller::WatchC = c.watch;
        hw.load("Boxing_P2");
        hw.step();
        const std::string hint = hw.label("/Canvas/Game/Hint");
        EXPECT_NE(hint.find(c.has), std::string::npos) << hint << " / " << c.has;
        EXPECT_EQ(hint.find(c.lacks), std::string::npos) << hint;
    }
}

// The back key over the result, then No: the result again, its countdown
// held while the quit panel covered it; never the empty ring.
TEST(BoxingFairPlay, BackKeyThenNoReturnsToTheResult) {
    reset_launch_state();
    Ring ring;
    ASSERT_TRUE(end_round(ring));
    ring.hw.run_for(3.0);
    ring.hw.key_down(ws::KeyCode::Escape);
    ring.hw.step(2);
    ring.hw.key_up(ws::KeyCode::Escape);
    EXPECT_TRUE(ring.open(names::kQuitPanel));
    EXPECT_FALSE(ring.open(names::kGamePanel)) << "the result stays behind the quit panel";
    ring.hw.run_for(20.0);
    EXPECT_EQ(ring.hw.world().scene_name(), "Boxing_P2") << "no time-out under the quit panel";
    EXPECT_EQ(ring.bc->Swing, Boxing_Controller::kOver) << "no new round behind it";
    ring.bc->ReGameMenu();
    ring.hw.step(2);
    EXPECT_TRUE(ring.open(names::kResultPanel));
    EXPECT_FALSE(ring.open(names::kGamePanel));
    EXPECT_FALSE(ring.open(names::kQuitPanel));
    EXPECT_EQ(ring.hw.label("/Canvas/Next/Card/txtLeaving"), "Home in 12 s");
    ring.hw.run_for(13.0);
    EXPECT_EQ(ring.hw.world().scene_name(), "01_Home_Menu") << "then it leaves as it said";
}

} // namespace

namespace {

// A covering panel holds the game (time scale 0): the card's countdown runs
// on the frame clock all the same, and the card leaves as it says.
TEST(BoxingFairPlay, TheResultCountsDownWhileTheGameIsHeld) {
    reset_launch_state();
    Ring ring;
    ASSERT_TRUE(end_round(ring));
    ring.hw.world().time().time_scale = 0.0f;
    ring.hw.run_for(5.0);
    EXPECT_EQ(ring.hw.label("/Canvas/Next/Card/txtLeaving"), "Home in 10 s");
    ring.hw.run_for(10.5);
    EXPECT_EQ(ring.hw.world().scene_name(), "01_Home_Menu");
}

} // namespace
