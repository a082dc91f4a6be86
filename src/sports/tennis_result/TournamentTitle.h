#pragma once
// TournamentTitle: the name and text colour of one tournament of the ladder.
// The result screen shows the record of the tournament being played
// ("Tournament" won so far, modulo the number of records).

#include <string>

#include "engine/core/math.h"

struct TournamentTitle {
    std::string name;
    ws::Color textColor = ws::Color::white();
};
