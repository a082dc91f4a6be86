#pragma once
// The arcade tennis tour's book of rules and tables: the series of
// tournaments, the bracket of eight with its opponents and their strengths,
// the characters of the shop with their looks, traits and prices, and the
// diamond table. Pure data and functions, no scene: the lobby, the match,
// the result screen, the tests and the bot bench all read the same book.
// docs/arcade-tennis.md tells the design.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tour {

inline constexpr int kRounds = 3;            // quarter-final, semi-final, final
inline constexpr int kBracketSize = 8;       // the player and seven opponents
inline constexpr int kPointsToWin = 4;       // a tour match: first to four points

// What a tournament is played on.
enum class Court { Hard, Clay, Grass, NightHard };

struct Tournament {
    const char* name;
    const char* trophy; // what the winner lifts
    ws::Color colour;   // the lobby's and the bracket's colour
    int base_strength;  // the quarter-final opponent; +1 a round
    Court court;
};
// The fixed series, played in order; after the last it starts again.
const std::array<Tournament, 4>& tournaments();
// Tournament number `t` of the tour (0, 1, ...) as its place in the series.
int series_index(int t);
const Tournament& tournament(int t);

const char* round_name(int round); // "Quarter-final", "Semi-final", "Final"

// An opponent's strength, 1 (a beginner) to 9 (a champion), sets how fast
// they run and how soon they start to chase a ball in their half.
struct OpponentPlay {
    int level = 1;            // the match's level: the opponent's running speed (3, 9 or 10 m/s)
    float chase_start_z = 5;  // they chase a ball once it is this far past the net
};
OpponentPlay opponent_play(int strength);

struct Seat {
    std::string name;
    int strength = 0; // 0 for the player
};
// The eight seats of tournament `t`'s bracket in bracket order (seat 0 the
// player, who meets seat 1 in the quarter-final, the winner of 2-3 in the
// semi-final and the winner of the other half in the final).
std::array<Seat, kBracketSize> bracket(int t);
// The opponent the player meets in `round` of tournament `t`.
Seat opponent(int t, int round);
// Who wins each match of the other seats, round by round: winners[r][m] is
// the seat index that won match m of round r (the player's matches by the
// player, shown as the player's when `player_alive`).
std::array<std::array<int, 4>, kRounds> other_winners(int t);

// What can be bought: each a parameter set of the kit figure and one trait.
enum class Trait { None, Reach, Timing, Overhead };
struct Character {
    const char* id;    // kept in the save file
    const char* name;
    const char* trait_text; // said in the shop, in a player's words
    Trait trait;
    float measure;      // metres: reach on each side, earlier swing, or height, by the trait
    int price;          // diamonds
    ws::Color skin, shirt, shorts, hair;
    bool sleeves;
    float height;
};
const std::array<Character, 6>& characters();
const Character* find_character(const std::string& id);
inline constexpr const char* kStarter = "ray";

// How a trait changes the player's zones, in metres (the limits the bot
// table in docs/arcade-tennis.md holds within).
struct TraitZones {
    float racket_width = 0;  // added to the racket's reach across
    float racket_height = 0; // added above
    float swing_window = 0;  // added to how early a swing is taken
};
TraitZones zones_of(const Character& c);

// The diamonds of one won tour match, line by line.
struct MatchFacts {
    int tournament = 0;
    int round = 0;
    bool won = false;
    int points_won = 0;
    int points_lost = 0;
    int best_streak = 0;   // most points won in a row
    int smash_winners = 0; // points won by a smash
};
struct DiamondLine {
    std::string what;
    int diamonds = 0;
};
std::vector<DiamondLine> diamonds_for(const MatchFacts& facts);
int total(const std::vector<DiamondLine>& lines);

// The table's values, for the docs and tests.
inline constexpr std::array<int, kRounds> kWinDiamonds{10, 20, 40}; // a won match, by round
inline constexpr int kTrophyDiamonds = 50;   // winning the final, times the tournament's number
inline constexpr int kFlawlessDiamonds = 15; // a match won without losing a point
inline constexpr int kStreakLength = 3;      // points won in a row
inline constexpr int kStreakDiamonds = 5;
inline constexpr int kSmashDiamonds = 5;     // each smash winner
int tournament_factor_percent(int t);        // 100, 150, 200, 300

} // namespace tour
