#pragma once
// MatchInfo: the record a finished tennis match hands to the result screen.
// It is a component on an otherwise empty object named "MatchInfo" that is
// marked to survive scene loads, so it crosses exactly one load: the match
// creates it 0.25 s after the level rule ran, the result screen finds it
// (world.find_object_of_type<MatchInfo>()), copies the three fields and
// destroys its object.
//
//   if (MatchInfo* info = world().find_object_of_type<MatchInfo>()) {
//       won = info->won;
//       score->text = info->scoreText;   // "3 - 2"
//       level->text = info->levelText;   // "Tournament4"
//       world().destroy(&info->game_object());
//   }
//
// Only the latest match counts: creating a record removes any older one
// that nobody collected (a result screen that never loaded).

#include <string>

#include "engine/core/component.h"

namespace ws {
class World;
}

class MatchInfo : public ws::Component {
public:
    static constexpr const char* kObjectName = "MatchInfo";

    std::string_view type_name() const override { return "MatchInfo"; }

    bool won = false;
    std::string scoreText; // points won, " - ", points lost: "3 - 2"
    std::string levelText; // "Tournament" and the level after the match: "Tournament4"

    // The texts of a match record.
    static std::string score_text(int count, int miss);
    static std::string level_text(int level);

    // Creates the surviving record object of a finished match and returns it.
    static MatchInfo& create(ws::World& world, bool won, int count, int miss, int level);
};
