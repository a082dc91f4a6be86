/*
 * Turns a match's result into ready-made texts on an object that outlives the scene change. Older
 * records are removed before the new one is made, so the search cannot catch the new one.
 */
#include "src/sports/tennis/MatchInfo.h"

#include "engine/core/world.h"

std::string MatchInfo::score_text(int count, int miss) { return std::to_string(count) + " - " + std::to_string(miss); }

std::string MatchInfo::level_text(int level) { return "Tournament" + std::to_string(level); }

MatchInfo& MatchInfo::create(ws::World& world, bool won, int count, int miss, int level) {
    // A record nobody collected belongs to an earlier match.
    for (MatchInfo* stale : world.find_objects_of_type<MatchInfo>(true)) {
        world.destroy(&stale->game_object());
    }
    ws::GameObject& holder = world.create_object(kObjectName);
    // Unmarked, the holder would go with the old scene.
    world.mark_survive_load(holder);
    MatchInfo& info = holder.add_component<MatchInfo>();
    info.won = won;
    info.scoreText = score_text(count, miss);
    info.levelText = level_text(level);
    return info;
}
