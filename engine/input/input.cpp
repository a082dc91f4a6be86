/*
 * Turns queued key, button and touch events into the state the game reads during one frame. Key
 * and touch events wait in queues until frame_begin applies them, and an event that would hide an
 * earlier change of the same key or finger is carried over to the next frame. Gamepad buttons
 * become key events through the key map, so they share the held, down and up arrays with the
 * keyboard. Scene loads and the end of blocking mark held keys stale, which hides them until they
 * are released.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/world.h"

namespace ws {

namespace {

size_t idx(KeyCode k) { return static_cast<size_t>(k); }
size_t idx(PadButton b) { return static_cast<size_t>(b); }

} // namespace

Input* Input::of(World& world) { return world.system<Input>(); }

// Drops None, the map's answer for a press without meaning, so callers can pass a key_for() result
// on directly. Count is dropped because it would index past the key arrays.
void Input::queue_mapped(KeyCode key, bool down) {
    if (key != KeyCode::None && key != KeyCode::Count) {
        key_queue_.push_back({key, down});
    }
}

void Input::queue_key(KeyCode key, bool down) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    KeyCode& gave = key_gave_[idx(key)];
    if (down && key == KeyCode::F11) fullscreen_ = !fullscreen_; // on every screen, even while capturing
    if (down) {
        if (capturing_) {
            // Records the physical key, before the map translates it, and ends the capture so that
            // one press is taken.
            captured_ = Captured{key, PadButton::None};
            capturing_ = false;
            gave = KeyCode::None; // its release is the capture's too
            return;
        }
        gave = key_map_.key_for(key);
        queue_mapped(gave, true);
        return;
    }
    // A release lets go of what the press gave; a key seen only going up
    // (held from before the program saw it) goes up as the map reads it.
    const KeyCode released = gave != KeyCode::None ? gave : key_map_.key_for(key);
    gave = KeyCode::None;
    // frame_begin ignores the release of a key that is not held, so a release whose press was
    // never queued has no effect there.
    queue_mapped(released, false);
}

void Input::queue_pad_button(PadButton button, bool down) {
    if (button == PadButton::None || button == PadButton::Count) return;
    const size_t b = idx(button);
    // Repeats stop here, so pad_pressed_ marks real presses only. After release_all() has cleared
    // the flag, the late release that Gamepads still queues stops here as well.
    if (pad_held_[b] == down) return;
    pad_held_[b] = down;
    if (down) {
        if (capturing_) { // not seen by the game nor the menus' navigation
            captured_ = Captured{KeyCode::None, button};
            capturing_ = false;
            pad_gave_[b] = KeyCode::None;
            return;
        }
        // Kept apart from pad_held_, which changes at once: a button pressed and let go between
        // two frames is no longer held, yet still shows as down in the next one.
        pad_pressed_[b] = true;
        pad_gave_[b] = key_map_.key_for(button);
        queue_mapped(pad_gave_[b], true);
        return;
    }
    queue_mapped(pad_gave_[b], false);
    pad_gave_[b] = KeyCode::None;
}

std::optional<Input::Captured> Input::take_captured() {
    std::optional<Captured> c = captured_;
    captured_.reset();
    return c;
}

bool Input::get_pad_button(PadButton button) const {
    return button != PadButton::None && button != PadButton::Count && pad_held_[idx(button)];
}

bool Input::get_pad_button_down(PadButton button) const {
    return button != PadButton::None && button != PadButton::Count && pad_down_[idx(button)];
}

void Input::reload_key_map() {
    if (key_map_source_) {
        key_map_source_(key_map_);
        // Has to follow the refill, because it looks the bindings up by name, and a source that
        // calls clear() leaves none in use.
        key_map_.enter_scene(scene_name_);
    }
}

void Input::queue_touch(int finger_id, TouchPhase phase, Vector2 position) {
    touch_queue_.push_back({finger_id, phase, position});
}

void Input::queue_pointer_move(Vector2 position) { hover_ = position; }

void Input::release_all() {
    std::fill(std::begin(key_gave_), std::end(key_gave_), KeyCode::None);
    std::fill(std::begin(pad_gave_), std::end(pad_gave_), KeyCode::None);
    std::fill(std::begin(pad_held_), std::end(pad_held_), false);
    for (size_t k = 0; k < kKeys; ++k) {
        if (held_[k]) {
            // Queued rather than applied, so frame_begin reports it through up_ like an ordinary
            // release.
            key_queue_.push_back({static_cast<KeyCode>(k), false});
        }
    }
    for (const Touch& t : touches_) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            touch_queue_.push_back({t.finger_id, TouchPhase::Canceled, t.position});
        }
    }
}

void Input::frame_begin(World& world) {
    frame_dt_ = world.time().unscaled_delta_time;
    // Moves the presses gathered since the last frame into the set the getter reads, which makes
    // each visible for one frame.
    std::copy(std::begin(pad_pressed_), std::end(pad_pressed_), std::begin(pad_down_));
    std::fill(std::begin(pad_pressed_), std::end(pad_pressed_), false);

    // Keys: at most one change per key per frame; later changes wait.
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    bool changed[kKeys] = {};
    key_later_.clear();
    for (const KeyEvent& e : key_queue_) {
        const size_t k = idx(e.key);
        // Once a key has changed, its remaining events all wait, in order. Down, up, down queued
        // together are seen as down, up and down in three successive frames.
        if (changed[k]) {
            key_later_.push_back(e);
            continue;
        }
        // An event that agrees with the held state, such as a key repeat, matches neither branch
        // and is used up without counting as a change.
        if (e.down && !held_[k]) {
            held_[k] = down_[k] = changed[k] = true;
        } else if (!e.down && held_[k]) {
            held_[k] = false;
            changed[k] = true;
            // A stale key goes up unreported, and clearing the mark lets its next press count
            // normally.
            up_[k] = !stale_[k];
            stale_[k] = false;
        }
    }
    key_queue_.swap(key_later_);

    // Touches: drop those that ended last frame, the rest stand still.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta_position = {};
        t.delta_time = frame_dt_;
    }
    touched_.clear();
    touch_later_.clear();
    for (const TouchEvent& e : touch_queue_) {
        // A finger that began or ended in this frame has its next begin or end put off, while
        // moves still pass. Began, Moved, Ended in one batch gives Began at the moved position now
        // and Ended in the next frame.
        if (std::find(touched_.begin(), touched_.end(), e.finger_id) != touched_.end() &&
            e.phase != TouchPhase::Moved) {
            touch_later_.push_back(e);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.finger_id == e.finger_id; });
        if (e.phase == TouchPhase::Began) {
            if (it != touches_.end()) {
                continue; // already down
            }
            Touch t;
            t.finger_id = e.finger_id;
            t.position = t.start_position = e.position;
            t.phase = TouchPhase::Began;
            t.delta_time = frame_dt_;
            touches_.push_back(t);
            touched_.push_back(e.finger_id);
        } else if (it != touches_.end()) {
            if (e.phase == TouchPhase::Moved) {
                // Adds up over several moves: from 10 to 14 to 20 gives 4 + 6 = 10 for the frame.
                it->delta_position += e.position - it->position;
                it->position = e.position;
                // Began survives a move in the same frame, otherwise the game would miss the start
                // of the touch.
                if (it->phase != TouchPhase::Began) {
                    it->phase = TouchPhase::Moved;
                }
            } else {
                it->delta_position += e.position - it->position;
                it->position = e.position;
                it->phase = e.phase;
                touched_.push_back(e.finger_id);
            }
        }
    }
    touch_queue_.swap(touch_later_);

    refresh_game_touches();

    // An ended touch stays in the list for its last frame, so the pointer is still at the lift-off
    // point then. With neither a touch nor a hover the last position is kept.
    if (!touches_.empty()) {
        pointer_position_ = touches_.front().position;
        pointer_known_ = true;
    } else if (hover_) {
        pointer_position_ = *hover_;
        pointer_known_ = true;
    }
}

void Input::on_scene_loaded(World&, const std::string& scene_name) {
    std::copy(std::begin(held_), std::end(held_), std::begin(stale_));
    scene_name_ = scene_name;
    if (key_map_source_) key_map_source_(key_map_);
    key_map_.enter_scene(scene_name_);
}

void Input::set_game_blocked(bool blocked) {
    // Without this return, a repeated false would mark keys stale that the game is already reading
    // as held.
    if (blocked_ == blocked) return;
    blocked_ = blocked;
    // Keys held under the card were not the game's presses.
    if (!blocked) std::copy(std::begin(held_), std::end(held_), std::begin(stale_));
    refresh_game_touches();
}

// While blocked, every current finger is added to hidden_fingers_, and it stays there after
// unblocking until it has no touch left. The list is pruned first, then game_touches_ is rebuilt
// from the fingers not in it.
void Input::refresh_game_touches() {
    const auto hidden = [this](int finger) {
        return std::find(hidden_fingers_.begin(), hidden_fingers_.end(), finger) != hidden_fingers_.end();
    };
    std::erase_if(hidden_fingers_, [this](int finger) {
        return std::none_of(touches_.begin(), touches_.end(), [finger](const Touch& t) { return t.finger_id == finger; });
    });
    game_touches_.clear();
    for (const Touch& t : touches_) {
        if (blocked_ && !hidden(t.finger_id)) hidden_fingers_.push_back(t.finger_id);
        if (!hidden(t.finger_id)) game_touches_.push_back(t);
    }
}

bool Input::get_key(KeyCode key) const {
    return !blocked_ && key != KeyCode::Count && held_[idx(key)] && !stale_[idx(key)];
}
bool Input::get_key_down(KeyCode key) const { return !blocked_ && key != KeyCode::Count && down_[idx(key)]; }
bool Input::get_key_up(KeyCode key) const { return !blocked_ && key != KeyCode::Count && up_[idx(key)]; }

bool Input::any_key() const {
    if (blocked_) return false;
    for (size_t k = 0; k < kKeys; ++k) {
        if (held_[k] && !stale_[k]) return true;
    }
    return !game_touches_.empty();
}

void Input::set_screen_size(int width, int height) {
    // A zero or negative size becomes 1, so readers can divide by it.
    screen_width_ = std::max(1, width);
    screen_height_ = std::max(1, height);
}

ScreenOrientation Input::orientation() const {
    // An explicit orientation wins. AutoRotation, or none set, is decided by the screen's shape,
    // and a square screen counts as landscape.
    if (orientation_ && *orientation_ != ScreenOrientation::AutoRotation) {
        return *orientation_;
    }
    return screen_height_ > screen_width_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

} // namespace ws
