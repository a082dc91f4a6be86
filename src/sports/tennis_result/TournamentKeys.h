#pragma once
// The preference keys of the tournament ladder (integers; a missing key
// reads 0). They outlive launches; "Level" belongs to the tennis match and
// is only read here.

#include <string>

namespace tournament_keys {

inline constexpr const char* kTournament = "Tournament";                       // tournaments won
inline constexpr const char* kMatchNumber = "Tournament Match Number";         // wins in the running one, 0..2
inline constexpr const char* kMatch = "Match";                                 // the player's opponent number
inline constexpr const char* kPlayerOpponent = "Middle Layer Player Opponent"; // 2 or 3
inline constexpr const char* kTopCharacter = "Middle Layer Top Character";     // 4 or 5
inline constexpr const char* kBottomCharacter = "Middle Layer Bottom Character"; // 6 or 7
inline constexpr const char* kWinner = "Middle Layer Winner";                  // 0 top, 1 bottom
inline constexpr const char* kLevel = "Level";

inline constexpr int kMatchesPerTournament = 3;

// "Opponent 1" ... "Opponent 7": opponent numbers of the ladder characters.
inline std::string opponent(int n) { return "Opponent " + std::to_string(n); }

} // namespace tournament_keys
