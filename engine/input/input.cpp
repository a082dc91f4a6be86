/*
 * Turns raw key and touch events, queued by a backend at any moment, into state that holds still
 * for one frame. frame_begin drains the queues in order, letting a key change at most once per
 * frame and leaving later changes queued. The key queries then read the held, down and up arrays,
 * masked by the block flag and, for held keys, by the stale marks. Touches live in one full list,
 * and refresh_game_touches derives from it the shorter list the game sees, so it must run after
 * each change to the list or to the block flag.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>

#include "engine/core/world.h"

namespace ws {

namespace {

struct KeyNameEntry {
    KeyCode key;
    const char* name;
};

constexpr std::array<KeyNameEntry, 23> kNamedKeys{{
    {KeyCode::Up, "Up"}, {KeyCode::Down, "Down"}, {KeyCode::Left, "Left"}, {KeyCode::Right, "Right"},
    {KeyCode::Escape, "Escape"}, {KeyCode::Space, "Space"}, {KeyCode::Return, "Return"},
    {KeyCode::Tab, "Tab"}, {KeyCode::Backspace, "Backspace"}, {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"}, {KeyCode::F1, "F1"}, {KeyCode::F2, "F2"}, {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"}, {KeyCode::F5, "F5"}, {KeyCode::F6, "F6"}, {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"}, {KeyCode::F9, "F9"}, {KeyCode::F10, "F10"}, {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
}};

size_t idx(KeyCode k) { return static_cast<size_t>(k); }

} // namespace

// Table names match exactly, case included, so "up" gives None. Single letters are taken in either
// case: "s" and "S" both give S.
KeyCode key_from_name(std::string_view name) {
    for (const auto& e : kNamedKeys) {
        if (name == e.name) {
            return e.key;
        }
    }
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= '0' && c <= '9') {
            // Relies on the digits being consecutive in KeyCode: '7' is Alpha0 + 7, which is
            // Alpha7. The letters below need the same.
            return static_cast<KeyCode>(idx(KeyCode::Alpha0) + static_cast<size_t>(c - '0'));
        }
        if (c >= 'A' && c <= 'Z') {
            return static_cast<KeyCode>(idx(KeyCode::A) + static_cast<size_t>(c - 'A'));
        }
        if (c >= 'a' && c <= 'z') {
            return static_cast<KeyCode>(idx(KeyCode::A) + static_cast<size_t>(c - 'a'));
        }
    }
    return KeyCode::None;
}

std::string key_name(KeyCode key) {
    for (const auto& e : kNamedKeys) {
        if (e.key == key) {
            return e.name;
        }
    }
    const size_t k = idx(key);
    if (k >= idx(KeyCode::Alpha0) && k <= idx(KeyCode::Alpha9)) {
        return std::string(1, static_cast<char>('0' + (k - idx(KeyCode::Alpha0))));
    }
    if (k >= idx(KeyCode::A) && k <= idx(KeyCode::Z)) {
        return std::string(1, static_cast<char>('A' + (k - idx(KeyCode::A))));
    }
    return "None";
}

Input* Input::of(World& world) { return world.system<Input>(); }

// Count equals the length of the key arrays, so letting it through would make frame_begin index
// one past their end.
void Input::queue_key(KeyCode key, bool down) {
    if (key != KeyCode::None && key != KeyCode::Count) {
        key_queue_.push_back({key, down});
    }
}

void Input::queue_touch(int finger_id, TouchPhase phase, Vector2 position) {
    touch_queue_.push_back({finger_id, phase, position});
}

void Input::queue_pointer_move(Vector2 position) { hover_ = position; }

// Only queues the releases; the state changes at the next frame_begin, behind the events already
// waiting.
void Input::release_all() {
    for (size_t k = 0; k < kKeys; ++k) {
        if (held_[k]) {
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

    // Keys: at most one change per key per frame; later changes wait.
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    bool changed[kKeys] = {};
    key_later_.clear();
    for (const KeyEvent& e : key_queue_) {
        const size_t k = idx(e.key);
        // Once a key has changed, its later events all wait, which keeps their order. Down, up,
        // down queued together play out over three frames.
        if (changed[k]) {
            key_later_.push_back(e);
            continue;
        }
        // A repeated down for a held key, or an up for a key not held, matches neither branch and
        // is dropped without using up the key's one change.
        if (e.down && !held_[k]) {
            held_[k] = down_[k] = changed[k] = true;
        } else if (!e.down && held_[k]) {
            held_[k] = false;
            changed[k] = true;
            // Releasing a stale key reports no up, but clears the mark so the next press counts as
            // usual.
            up_[k] = !stale_[k];
            stale_[k] = false;
        }
    }
    // The waiting events become the queue, and the handled ones are cleared from the scratch
    // vector at the next frame.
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
        // A finger that has begun or ended this frame holds back everything but moves, so a quick
        // tap shows Began in one frame and Ended in a later one.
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
                // Several moves in one frame add up: from x 10 to 14 to 20 gives 4 + 6 = 10.
                it->delta_position += e.position - it->position;
                it->position = e.position;
                // A new touch that also moves this frame keeps Began, otherwise the game would
                // miss the press.
                if (it->phase != TouchPhase::Began) {
                    it->phase = TouchPhase::Moved;
                }
            } else {
                it->delta_position += e.position - it->position;
                it->position = e.position;
                // The ended touch stays listed for the rest of this frame so it can be polled; the
                // next frame_begin removes it.
                it->phase = e.phase;
                touched_.push_back(e.finger_id);
            }
        }
    }
    touch_queue_.swap(touch_later_);

    refresh_game_touches();

    // With no touch and no hover yet, the pointer keeps its last position.
    if (!touches_.empty()) {
        pointer_position_ = touches_.front().position;
        pointer_known_ = true;
    } else if (hover_) {
        pointer_position_ = *hover_;
        pointer_known_ = true;
    }
}

void Input::on_scene_loaded(World&, const std::string&) {
    std::copy(std::begin(held_), std::end(held_), std::begin(stale_));
}

void Input::set_game_blocked(bool blocked) {
    // Repeating the current state must not reach the copy below, which would mark keys the game is
    // using as stale.
    if (blocked_ == blocked) return;
    blocked_ = blocked;
    // Keys held under the card were not the game's presses.
    if (!blocked) std::copy(std::begin(held_), std::end(held_), std::begin(stale_));
    refresh_game_touches();
}

void Input::refresh_game_touches() {
    const auto hidden = [this](int finger) {
        return std::find(hidden_fingers_.begin(), hidden_fingers_.end(), finger) != hidden_fingers_.end();
    };
    // An id is forgotten once no touch carries it, so a hidden touch stays hidden through its
    // Ended frame too.
    std::erase_if(hidden_fingers_, [this](int finger) {
        return std::none_of(touches_.begin(), touches_.end(), [finger](const Touch& t) { return t.finger_id == finger; });
    });
    game_touches_.clear();
    for (const Touch& t : touches_) {
        // While blocked, every touch is hidden here, leaving the game's list empty. The ids
        // outlast the block, so those fingers stay unseen after it lifts.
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
    // A touch in its Ended frame still counts.
    return !game_touches_.empty();
}

void Input::set_screen_size(int width, int height) {
    screen_width_ = std::max(1, width);
    screen_height_ = std::max(1, height);
}

// A fixed orientation wins. Unset or AutoRotation goes by the screen's shape: 720x1280 is
// Portrait, while a square screen counts as LandscapeLeft.
ScreenOrientation Input::orientation() const {
    if (orientation_ && *orientation_ != ScreenOrientation::AutoRotation) {
        return *orientation_;
    }
    return screen_height_ > screen_width_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

} // namespace ws
