#pragma once
// KeyMap: what a player's key or gamepad button means in the scene that is
// open. A scene's code polls fixed keys (bowling throws on Down); the map
// lets the player press another key, or a gamepad button, for the same
// action, so no scene needs to know about remapping.
//
// A scene with bindings translates:
//   - a key bound to an action gives that action's key;
//   - an action's own key that was moved to another key gives nothing (so
//     the old key does not still throw);
//   - any other key passes unchanged (Escape, the function keys, S ...).
// A gamepad button gives the key of the action it is bound to; B is the
// back key (Escape) everywhere. In a scene without bindings (the menus)
// keys pass unchanged and buttons other than B give no key: the menus are
// moved through by the UI navigation instead (engine/ui/ui_navigation.h).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keys.h"

namespace ws {

// One action of a scene: the key its code polls, and what the player
// presses for it (a key, and a gamepad button or None).
struct KeyBinding {
    KeyCode reads = KeyCode::None;
    KeyCode key = KeyCode::None;
    PadButton pad = PadButton::None;
};

class KeyMap {
public:
    // The bindings of a scene, replacing those it had.
    void set_scene(const std::string& scene, std::vector<KeyBinding> bindings);
    void clear();
    // Makes the bindings of that scene (or none) the ones in use.
    void enter_scene(std::string_view scene);
    bool has_bindings() const { return active_ != nullptr; }
    const std::vector<KeyBinding>* bindings_of(std::string_view scene) const;

    // The key the open scene sees for a pressed key (None: nothing).
    KeyCode key_for(KeyCode pressed) const;
    // The key the open scene sees for a pressed gamepad button (None: nothing).
    KeyCode key_for(PadButton pressed) const;
    // The button plays an action of the open scene.
    bool binds(PadButton pressed) const;

private:
    std::map<std::string, std::vector<KeyBinding>, std::less<>> scenes_;
    std::string active_name_;
    const std::vector<KeyBinding>* active_ = nullptr;
};

} // namespace ws
