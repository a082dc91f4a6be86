/*
 * Clears all trophies before choosing one, so objects left active in the scene cannot show beside
 * the chosen trophy.
 */
#include "src/sports/tennis_result/Cup.h"

#include "engine/core/game_object.h"
#include "engine/storage/preferences.h"
#include "src/sports/tennis_result/TournamentKeys.h"

void Cup::awake() {
    for (ws::GameObject* cup : cups) {
        if (cup) cup->set_active(false);
    }
    const int shown = index_for(ws::Preferences::current().get_int(tournament_keys::kTournament),
                                static_cast<int>(cups.size()));
    if (shown >= 0 && cups[static_cast<size_t>(shown)]) {
        cups[static_cast<size_t>(shown)]->set_active(true);
    }
}

int Cup::index_for(int tournament, int cup_count) {
    if (cup_count <= 0) return -1;
    const int i = tournament % cup_count;
    // The remainder keeps the sign of the count: -1 with 4 trophies gives -1, moved to 3.
    return i < 0 ? i + cup_count : i;
}
