#pragma once
// Tour_Match: the tour's side of a tour match. The court is the tennis
// match's own; the builder sets its controller to first-to-four against
// the bracket's opponent and dresses the player as the equipped character.
// While the match runs this follows the points (streaks, smash winners);
// when it is decided it settles the tour: diamonds by the book, the next
// round or the bracket reset, the trophy of a won final, and the report the
// result screen shows, saved at once.

#include <string>

#include "engine/core/behaviour.h"
#include "src/sports/arcade_tennis/TourBook.h"
#include "src/sports/arcade_tennis/TourSave.h"

class Tennis_Controller;
class Tennis_Player;

class Tour_Match : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Tour_Match"; }

    Tennis_Controller* TC = nullptr; // the court's controller (builder)
    Tennis_Player* TP = nullptr;     // the player's character (builder)
    tour::TourProgress Progress;     // loaded by the builder
    tour::Seat Opponent;

    void update() override;

    // What the match shows so far (for tests).
    const tour::MatchFacts& facts() const { return facts_; }
    bool settled() const { return settled_; }

    // Applies a decided match to the progress (the tour's rules, no scene).
    static tour::LastMatch settle(tour::TourProgress& progress, const tour::MatchFacts& facts,
                                  const std::string& opponent);

private:
    tour::MatchFacts facts_;
    int streak_ = 0;
    int last_count_ = 0;
    int last_miss_ = 0;
    bool smash_this_point_ = false;
    bool settled_ = false;
};
