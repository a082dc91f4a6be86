#pragma once
// Controls: each sport's actions with their default key and gamepad button,
// and the player's own bindings of them, kept in the preference store. The
// engine's key map (engine/input/key_map.h) is filled from here, so a sport
// polls the keys it always did and plays whatever the player pressed.
//
// Preference keys: "Key_<Sport>_<Action>" (a key name, engine/input/keys.h)
// and "Pad_<Sport>_<Action>" (a button name, or "None"); absent: the default.
// Reserved on every screen: Escape (the back key), F11 (fullscreen), F12
// (screenshot), and the gamepad's A (confirm) and B (back).

#include <span>
#include <string>
#include <vector>

#include "engine/input/keys.h"

namespace ws {
class KeyMap;
class Preferences;
} // namespace ws

namespace controls {

struct Action {
    const char* id;    // in the preference keys
    const char* label; // on the controls page
    ws::KeyCode key;   // the key the sport polls (and its default)
    ws::PadButton pad; // the default gamepad button
};

struct Sport {
    const char* name;                 // "Bowling"
    std::span<const char* const> scenes; // the scene names it plays under
    std::span<const Action> actions;
};

std::span<const Sport> sports();
const Sport* sport_named(std::string_view name);

// What the player presses for one action.
struct Binding {
    ws::KeyCode key = ws::KeyCode::None;
    ws::PadButton pad = ws::PadButton::None;
};

// The sport's bindings in the order of its actions: the stored ones, each
// stored one that is unknown, reserved or taken falling back to its default
// (one warning line).
std::vector<Binding> bindings_of(const Sport& sport, const ws::Preferences& prefs);

// Binds an action to a key or button and saves it. Returns "" when done,
// else the message that says why not (reserved, or another action's), and
// nothing changes.
std::string bind_key(ws::Preferences& prefs, const Sport& sport, size_t action, ws::KeyCode key);
std::string bind_pad(ws::Preferences& prefs, const Sport& sport, size_t action, ws::PadButton pad);
// Every sport's keys and buttons back to the defaults, saved.
void restore_defaults(ws::Preferences& prefs);

// Fills the key map with every sport's scenes and their bindings.
void fill_key_map(ws::KeyMap& map, const ws::Preferences& prefs);

// For a sport's hint: the name of the key the player has for the action
// ("Space" after a remap of bowling's "Throw"), and of its gamepad button
// ("X", "-" for none); empty for an unknown sport or action.
std::string key_of(std::string_view sport, std::string_view action_id);
std::string pad_of(std::string_view sport, std::string_view action_id);

// The key's name as the controls page and the hints show it ("Space", "Down").
std::string key_label(ws::KeyCode key);
// The button's name as shown ("A", "LB", "D-pad up"); "-" for none.
std::string pad_label(ws::PadButton pad);

} // namespace controls
