// The tournament progression the result screen keeps in the store: wins in
// a row, the tournament won at the third, the ladder drawn at a
// tournament's first win, and what a loss takes back.

#include "tests/src/sports/tennis_result/result_fixture.h"

namespace tennis_result_test {
namespace {

struct Ladder {
    int player_opponent, top, bottom, winner;
    int opponents[8]; // 1..7 used
    bool operator==(const Ladder&) const = default;
};

class Progression : public ResultScreen {
protected:
    Ladder ladder() {
        Ladder l{pref(keys::kPlayerOpponent), pref(keys::kTopCharacter), pref(keys::kBottomCharacter),
                 pref(keys::kWinner), {}};
        for (int n = 1; n <= 7; ++n) l.opponents[n] = pref(keys::opponent(n));
        return l;
    }

    // A freshly drawn ladder for a player whose "Match" was `a`.
    void expect_drawn_for(const Ladder& l, int a) {
        EXPECT_TRUE(l.player_opponent == 2 || l.player_opponent == 3) << l.player_opponent;
        EXPECT_TRUE(l.top == 4 || l.top == 5) << l.top;
        EXPECT_TRUE(l.bottom == 6 || l.bottom == 7) << l.bottom;
        EXPECT_TRUE(l.winner == 0 || l.winner == 1) << l.winner;
        EXPECT_EQ(l.opponents[1], a);
        // The semi-final opponent is the next match's; the other place of
        // that pair holds the one shared draw.
        const int other = l.player_opponent == 2 ? 3 : 2;
        EXPECT_EQ(l.opponents[l.player_opponent], a + 1);
        EXPECT_GE(l.opponents[other], 0);
        EXPECT_LT(l.opponents[other], 200);
        // The other half's finalist is the final's opponent.
        const int finalist = l.winner == 1 ? l.bottom : l.top;
        for (int n = 4; n <= 7; ++n) {
            if (n == finalist) {
                EXPECT_EQ(l.opponents[n], a + 2) << n;
            } else {
                EXPECT_GE(l.opponents[n], 0) << n;
                EXPECT_LT(l.opponents[n], 200) << n;
            }
        }
    }
};

TEST_F(Progression, ThreeWinsInARowWinATournamentAndTheNextWinDrawsANewLadder) {
    struct Expect {
        int match_number, tournament, match;
        bool won_tournament;
    };
    const Expect after[] = {{1, 0, 1, false}, {2, 0, 2, false}, {0, 1, 3, true}};
    Ladder first{};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("win " + std::to_string(i + 1));
        play(true);
        EXPECT_EQ(pref(keys::kMatchNumber), after[i].match_number);
        EXPECT_EQ(pref(keys::kTournament), after[i].tournament);
        EXPECT_EQ(pref(keys::kMatch), after[i].match);
        EXPECT_EQ(scene().wonTournament, after[i].won_tournament);
        if (i == 0) {
            first = ladder();
            expect_drawn_for(first, 0);
        } else {
            // The ladder stays the one of the tournament's first win.
            const Ladder now = ladder();
            EXPECT_TRUE(now == first);
        }
    }
    // Nothing waits uncommitted: the progression is in the file.
    EXPECT_FALSE(prefs().has_unsaved_changes());

    prefs().set_int(keys::kPlayerOpponent, 99); // marks the old draw
    play(true);
    EXPECT_NE(pref(keys::kPlayerOpponent), 99);
    expect_drawn_for(ladder(), 3);
    EXPECT_EQ(pref(keys::kMatchNumber), 1);
    EXPECT_EQ(pref(keys::kTournament), 1);
    EXPECT_FALSE(scene().wonTournament);
}

TEST_F(Progression, ALossTakesBackTheRunningTournamentsWins) {
    struct Case {
        int match_number_before, match_before, match_after;
    };
    const Case cases[] = {{2, 7, 5}, {1, 3, 2}, {0, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("wins before the loss: " + std::to_string(c.match_number_before));
        prefs().set_int(keys::kMatchNumber, c.match_number_before);
        prefs().set_int(keys::kMatch, c.match_before);
        prefs().set_int(keys::kTournament, 2);
        prefs().set_int(keys::kPlayerOpponent, 3);
        prefs().set_int(keys::kTopCharacter, 5);
        prefs().set_int(keys::kBottomCharacter, 6);
        play(false);
        EXPECT_EQ(pref(keys::kMatchNumber), 0);
        EXPECT_EQ(pref(keys::kMatch), c.match_after);
        EXPECT_EQ(pref(keys::kTournament), 2);
        EXPECT_EQ(pref(keys::kPlayerOpponent), 3) << "a loss keeps the ladder drawn";
        EXPECT_EQ(pref(keys::kTopCharacter), 5);
        EXPECT_EQ(pref(keys::kBottomCharacter), 6);
        EXPECT_FALSE(scene().wonTournament);
    }
}

TEST_F(Progression, TwoWinsThenALossThenAWinStartsOver) {
    play(true);
    play(true);
    EXPECT_EQ(pref(keys::kMatch), 2);
    play(false);
    EXPECT_EQ(pref(keys::kMatch), 0);
    EXPECT_EQ(pref(keys::kMatchNumber), 0);
    play(true);
    EXPECT_EQ(pref(keys::kMatchNumber), 1);
    expect_drawn_for(ladder(), 0);
}

// Without a ladder drawn by a win (a first match lost, or a damaged store)
// the loss draws the one the ladder screen shows.
TEST_F(Progression, ALossWithoutAValidLadderDrawsOne) {
    struct Case {
        const char* name;
        int player_opponent, top, bottom;
    };
    const Case cases[] = {{"fresh store", 0, 0, 0}, {"damaged store", 2, 12, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().set_int(keys::kPlayerOpponent, c.player_opponent);
        prefs().set_int(keys::kTopCharacter, c.top);
        prefs().set_int(keys::kBottomCharacter, c.bottom);
        prefs().set_int(keys::kMatch, 4);
        prefs().set_int(keys::kMatchNumber, 1);
        play(false);
        expect_drawn_for(ladder(), 3);
    }
}

// The progression is committed at once, so a killed process keeps it.
TEST_F(Progression, SurvivesAKilledProcess) {
    play(true);
    const std::string file = prefs().file().string();
    ASSERT_FALSE(file.empty());
    ws::Preferences::discard_current();
    ws::Preferences::open(file);
    EXPECT_EQ(pref(keys::kMatchNumber), 1);
    EXPECT_EQ(pref(keys::kMatch), 1);
}

} // namespace
} // namespace tennis_result_test
