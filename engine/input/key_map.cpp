/*
 * Stores bindings by scene name and translates presses through those of the open scene.
 * enter_scene keeps a pointer into the map, so code that changes the scenes has to renew or clear
 * it.
 */
#include "engine/input/key_map.h"

namespace ws {

void KeyMap::set_scene(const std::string& scene, std::vector<KeyBinding> bindings) {
    scenes_[scene] = std::move(bindings);
    const std::string open = active_name_; // a copy: enter_scene assigns the name
    // Looks the bindings up again, since the open scene may have had none until now.
    enter_scene(open);
}

void KeyMap::clear() {
    scenes_.clear();
    active_ = nullptr;
}

void KeyMap::enter_scene(std::string_view scene) {
    active_name_ = scene;
    const auto it = scenes_.find(scene);
    active_ = it == scenes_.end() ? nullptr : &it->second;
}

const std::vector<KeyBinding>* KeyMap::bindings_of(std::string_view scene) const {
    const auto it = scenes_.find(scene);
    return it == scenes_.end() ? nullptr : &it->second;
}

KeyCode KeyMap::key_for(KeyCode pressed) const {
    if (!active_) return pressed;
    for (const KeyBinding& b : *active_) {
        if (b.key == pressed) return b.reads;
    }
    // Runs only after the whole first pass has failed. If Left and Right are swapped, pressing
    // Left must give Right, although Left is also an action's own key.
    for (const KeyBinding& b : *active_) {
        if (b.reads == pressed) return KeyCode::None; // that action is on another key now
    }
    return pressed;
}

KeyCode KeyMap::key_for(PadButton pressed) const {
    if (pressed == PadButton::B) return KeyCode::Escape;
    if (!active_ || pressed == PadButton::None) return KeyCode::None;
    for (const KeyBinding& b : *active_) {
        if (b.pad == pressed) return b.reads;
    }
    return KeyCode::None;
}

bool KeyMap::binds(PadButton pressed) const {
    if (!active_ || pressed == PadButton::None) return false;
    for (const KeyBinding& b : *active_) {
        if (b.pad == pressed) return true;
    }
    return false;
}

} // namespace ws
