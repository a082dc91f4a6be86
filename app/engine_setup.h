#pragma once
// Builds a world with the engine systems and the game's scenes, as the
// program and the tests use it.

#include <memory>

#include "app/options.h"
#include "engine/core/world.h"

namespace ws {
class Preferences;
}

namespace app {

// A world with every engine system in its headless form (no window, no
// audio device) and the game's scenes registered. Nothing is loaded yet.
// Its sound backend records every play unless the options say otherwise.
std::unique_ptr<ws::World> make_headless_world(const RunOptions& options);

// The world plays on the sound device when it opens (the backend has said
// why in the log when not: the world's own backend stays).
void use_sound_device(ws::World& world);

// What a normal run keeps of itself: no captured log lines and no record
// of the sounds played. Only tests read those, and an hours-long run must
// stay the size it started at.
void keep_no_test_records(ws::World& world);

// Resolves the data folder and makes its preference store the current one.
// Returns the folder.
std::string open_storage(const RunOptions& options);
// For listings: makes the data folder's store current without creating,
// moving or writing anything. Null, with the reason in `problem`, when the
// stored data cannot be read (damaged, or no permission).
ws::Preferences* open_storage_for_reading(const RunOptions& options, std::string& problem);
// A clean quit: commits what the game set and lets go of the store.
void close_storage();

} // namespace app
