/*
 * Schedules the destruction once at start, so no per-frame countdown is needed.
 */
#include "src/shell/Lifetime.h"

#include "engine/core/world.h"

void Lifetime::start() { world().destroy(&game_object(), lifetime); }
