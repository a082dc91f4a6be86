/*
 * Answers the tour's questions from fixed tables: who plays whom, how strong they are, what a
 * character's trait adds and what a won match pays. Tournament numbers grow without end, so
 * lookups go through series_index, which folds them onto the four entries of the series. bracket
 * joins names and strengths into seats, other_winners plays those seats against each other, and
 * opponent picks the player's next rival from both. Nothing here keeps state beyond constant
 * tables, so equal arguments give equal answers.
 */
#include "src/sports/arcade_tennis/TourBook.h"

#include <algorithm>

namespace tour {

namespace {

using ws::Color;

// Seven opponents a tournament, weakest first in the order of their seats
// 1..7 below.
constexpr std::array<std::array<const char*, 7>, 4> kOpponentNames{{
    {"Pip Wells", "Dot Marlow", "Benny Cho", "Rosa Vidal", "Iggy Park", "Nell Abara", "Gus Tamm"},
    {"Luca Ferri", "Hana Mori", "Otto Brandt", "Sia Okoye", "Marek Hol", "Dina Cruz", "Felix Roux"},
    {"Tess Quill", "Arno Vik", "June Kalu", "Rafa Sol", "Ivy Stone", "Koa Lani", "Mila Stern"},
    {"Viktor Ash", "Nadia Blaze", "Cruz Storm", "Elle Frost", "Drago Volt", "Saskia Ray", "Thor Vance"},
}};

// Each seat's strength above the tournament's base: seat 1 is the
// quarter-final opponent, seat 2 wins its quarter and meets the player in
// the semi-final, seat 4 wins its half and plays the final.
constexpr std::array<int, kBracketSize> kSeatStrength{0, 0, 1, 0, 2, 1, 0, 1};

} // namespace

// The table is built on the first call and lives until the program ends, so references into it,
// such as those tournament() returns, stay good.
const std::array<Tournament, 4>& tournaments() {
    static const std::array<Tournament, 4> kSeries{{
        {"Seaside Open", "Shell Cup", Color::rgb8(40, 170, 190), 1, Court::Hard},
        {"Clay Classic", "Terracotta Plate", Color::rgb8(200, 100, 50), 3, Court::Clay},
        {"Lawn Championship", "Silver Salver", Color::rgb8(60, 150, 70), 5, Court::Grass},
        {"Midnight Masters", "Star Trophy", Color::rgb8(110, 70, 180), 7, Court::NightHard},
    }};
    return kSeries;
}

// The second modulo keeps a negative number in range, since % in C++ takes the sign of the left
// side: -1 gives (-1 + 4) % 4 = 3, while 5 gives 1.
int series_index(int t) {
    const int n = static_cast<int>(tournaments().size());
    return ((t % n) + n) % n;
}

const Tournament& tournament(int t) { return tournaments()[static_cast<size_t>(series_index(t))]; }

// Any value other than 0 or 1 reads as the final, so callers that need a strict round clamp it
// first, as diamonds_for does.
const char* round_name(int round) {
    switch (round) {
    case 0: return "Quarter-final";
    case 1: return "Semi-final";
    default: return "Final";
    }
}

// Strength is clamped to 1..9 before use. Levels are 1 for strengths 1 and 2, 2 for 3 to 7, and 3
// for 8 and 9. The chase line falls evenly from 8.0 at strength 1 through 5.5 at 5 to 3.0 at 9, so
// a stronger opponent sets off sooner.
OpponentPlay opponent_play(int strength) {
    const int s = std::clamp(strength, 1, 9);
    OpponentPlay p;
    p.level = s <= 2 ? 1 : (s <= 7 ? 2 : 3);
    // A beginner waits until the ball is deep in their half; a champion
    // moves as it crosses the service line.
    p.chase_start_z = 8.0f - 0.625f * static_cast<float>(s - 1);
    return p;
}

std::array<Seat, kBracketSize> bracket(int t) {
    const int i = series_index(t);
    std::array<Seat, kBracketSize> seats;
    // The player's 0 is a marker and not a rating; other_winners never compares it.
    seats[0] = {"You", 0};
    for (int s = 1; s < kBracketSize; ++s) {
        // Names start at seat 1, hence s - 1. In the Clay Classic, base 3, seats 1 to 7 get
        // strengths 3, 4, 3, 5, 4, 3, 4.
        seats[static_cast<size_t>(s)] = {kOpponentNames[static_cast<size_t>(i)][static_cast<size_t>(s - 1)],
                                         tournament(t).base_strength +
                                             kSeatStrength[static_cast<size_t>(s)]};
    }
    return seats;
}

// The base is the same for all rivals of a tournament, so the seat offsets alone decide and every
// tournament gives the same seats: round 0 is 0, 2, 4, 7 and round 1 is 0, 4. Unused cells stay 0,
// which is also the player's seat, so read only 4, 2 and 1 entries of the three rounds.
std::array<std::array<int, 4>, kRounds> other_winners(int t) {
    const auto seats = bracket(t);
    std::array<std::array<int, 4>, kRounds> w{};
    // The stronger seat wins; on a tie the upper one.
    const auto play = [&](int a, int b) { return seats[static_cast<size_t>(b)].strength > seats[static_cast<size_t>(a)].strength ? b : a; };
    for (int m = 0; m < 4; ++m) w[0][static_cast<size_t>(m)] = m == 0 ? 0 : play(2 * m, 2 * m + 1);
    w[1][0] = 0;
    w[1][1] = play(w[0][2], w[0][3]);
    w[2][0] = 0;
    return w;
}

// The way to the title leads through seats 1, 2 and 4, each one stronger than the last: in the
// Seaside Open Pip Wells (1), Dot Marlow (2) and Rosa Vidal (3). A round outside 0..2 is clamped.
Seat opponent(int t, int round) {
    const auto seats = bracket(t);
    const auto w = other_winners(t);
    switch (std::clamp(round, 0, kRounds - 1)) {
    case 0: return seats[1];
    case 1: return seats[static_cast<size_t>(w[0][1])];
    default: return seats[static_cast<size_t>(w[1][1])];
    }
}

const std::array<Character, 6>& characters() {
    static const std::array<Character, 6> kShop{{
        {"ray", "Ray", "Balanced: plays exactly as you do.", Trait::None, 0.0f, 0, Color::rgb8(238, 196, 156),
         Color::rgb8(240, 120, 40), Color::rgb8(240, 240, 240), Color::rgb8(90, 60, 30), false, 1.8f},
        {"mia", "Mia", "Long arms: reaches balls 15 cm wider on each side.", Trait::Reach, 0.15f, 60,
         Color::rgb8(198, 134, 90), Color::rgb8(230, 60, 120), Color::rgb8(250, 250, 250), Color::rgb8(30, 20, 20),
         false, 1.72f},
        {"kenji", "Kenji", "Quick eye: takes a swing 6 cm earlier.", Trait::Timing, 0.06f, 100, Color::rgb8(240, 205, 170),
         Color::rgb8(40, 120, 220), Color::rgb8(20, 40, 90), Color::rgb8(20, 20, 24), true, 1.76f},
        {"ada", "Ada", "Tall reach: returns balls 30 cm higher.", Trait::Overhead, 0.3f, 140, Color::rgb8(120, 80, 55),
         Color::rgb8(250, 200, 40), Color::rgb8(60, 60, 70), Color::rgb8(240, 220, 160), false, 1.9f},
        {"bo", "Bo", "Wide wingspan: 25 cm more reach on each side.", Trait::Reach, 0.25f, 220, Color::rgb8(230, 180, 140),
         Color::rgb8(40, 170, 90), Color::rgb8(240, 240, 240), Color::rgb8(200, 80, 30), true, 1.85f},
        {"zoe", "Zoe", "Sharp timing: takes a swing 10 cm earlier.", Trait::Timing, 0.1f, 320, Color::rgb8(160, 110, 80),
         Color::rgb8(150, 60, 200), Color::rgb8(30, 30, 30), Color::rgb8(250, 250, 250), false, 1.78f},
    }};
    return kShop;
}

// The pointer leads into the static table, so it never dangles and must not be freed; an unknown
// id gives nullptr.
const Character* find_character(const std::string& id) {
    for (const Character& c : characters()) {
        if (id == c.id) return &c;
    }
    return nullptr;
}

TraitZones zones_of(const Character& c) {
    TraitZones z;
    switch (c.trait) {
    case Trait::None: break;
    // The measure counts for one side and the width for both, so Mia's 0.15 becomes 0.30.
    case Trait::Reach: z.racket_width = 2.0f * c.measure; break;
    case Trait::Timing: z.swing_window = c.measure; break;
    case Trait::Overhead: z.racket_height = c.measure; break;
    }
    return z;
}

int tournament_factor_percent(int t) {
    static constexpr std::array<int, 4> kFactor{100, 150, 200, 300};
    static_assert(kFactor.size() == 4, "one factor a tournament of the series");
    return kFactor[static_cast<size_t>(series_index(t))];
}

// A lost match pays nothing and gives no lines. A flawless final of the Midnight Masters with four
// smashes pays 120 + 45 + 15 + 60 + 200 = 440.
std::vector<DiamondLine> diamonds_for(const MatchFacts& f) {
    std::vector<DiamondLine> lines;
    if (!f.won) return lines;
    const int factor = tournament_factor_percent(f.tournament);
    // Whole-number division drops the fraction: 15 diamonds at 150 percent give 22.
    const auto scaled = [factor](int d) { return d * factor / 100; };
    const int round = std::clamp(f.round, 0, kRounds - 1);
    lines.push_back({std::string("Won the ") + round_name(round), scaled(kWinDiamonds[static_cast<size_t>(round)])});
    if (f.points_lost == 0) lines.push_back({"Flawless: no point lost", scaled(kFlawlessDiamonds)});
    // One line and one payment, however far the streak runs past three.
    if (f.best_streak >= kStreakLength) {
        lines.push_back({std::to_string(f.best_streak) + " points in a row", scaled(kStreakDiamonds)});
    }
    if (f.smash_winners > 0) {
        // Paid smashes are capped at the points a match takes, so 6 reported ones count as 4.
        const int n = std::min(f.smash_winners, kPointsToWin);
        lines.push_back({std::to_string(n) + (n == 1 ? " smash winner" : " smash winners"), scaled(kSmashDiamonds * n)});
    }
    // The trophy is not scaled by the factor; it grows with the place in the series instead, from
    // 50 to 200, and starts at 50 again when the series repeats.
    if (round == kRounds - 1) {
        lines.push_back({std::string("Tournament won: ") + tournament(f.tournament).trophy,
                         kTrophyDiamonds * (series_index(f.tournament) + 1)});
    }
    return lines;
}

int total(const std::vector<DiamondLine>& lines) {
    int sum = 0;
    for (const DiamondLine& l : lines) sum += l.diamonds;
    return sum;
}

} // namespace tour
