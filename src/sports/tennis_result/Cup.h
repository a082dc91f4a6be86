#pragma once
// Cup: shows the trophy of the tournament being played. The scene gives one
// trophy object per tournament; on wake-up all are hidden and the one of
// the stored "Tournament" count (modulo their number) is shown.

#include <vector>

#include "engine/core/behaviour.h"

class Cup : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Cup"; }

    // Scene data: one trophy per tournament.
    std::vector<ws::GameObject*> cups;

    void awake() override;

    // The trophy shown for a tournament count; -1 without trophies. Negative
    // counts (a damaged store) still pick a trophy.
    static int index_for(int tournament, int cup_count);
};
