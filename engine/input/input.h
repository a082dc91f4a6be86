#pragma once
// Input: keys, touches, the screen and the device state, as the game polls
// them each frame. Backends (the window, an input script, tests) queue raw
// events; the world's first phase applies them, so every event is seen by
// exactly the frame it lands in. A key or touch that goes down and up in the
// same frame is seen down in one frame and up in the next.
//
// A key already held when a scene loads belongs to the scene that saw it go
// down: the new scene sees it neither held nor released until it has been up
// once (so the press of Escape that left one screen does not also act in the
// next).
//
// While the game's input is blocked (a full-screen card of the platform, such
// as an advertisement, is up) the game sees no keys and no touches; the event
// system still routes the pointer, so the card's own buttons work. Keys and
// touches that were down under the card stay hidden until released.
//
// Keys and gamepad buttons pass through the key map (key_map.h) as they are
// queued: the game sees the key of the action the player pressed for. What a
// press gave is kept with it, so its release lets go of the same key even
// when a scene load changed the map in between.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/input/key_map.h"
#include "engine/input/keys.h"

namespace ws {

class World;


enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger_id = 0;
    Vector2 position;       // pixels from the bottom-left corner
    Vector2 delta_position; // since the previous frame
    Vector2 start_position;
    TouchPhase phase = TouchPhase::Began;
    float delta_time = 0.0f;
};

// Device: the phone build (back key live, no sport keys). Desktop: the
// desktop edition (back key live and every sport's keys). DesktopDev: the
// phone build's editor branch (sport keys, no back key).
enum class Platform { Device, Desktop, DesktopDev };

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Input : public System {
public:
    std::string_view system_name() const override { return "Input"; }
    void frame_begin(World& world) override;
    void on_scene_loaded(World& world, const std::string& scene_name) override;

    static Input* of(World& world);

    // Raw events from a backend.
    void queue_key(KeyCode key, bool down);
    void queue_touch(int finger_id, TouchPhase phase, Vector2 position);
    // A pointer that hovers without pressing (the mouse in a window).
    void queue_pointer_move(Vector2 position);
    // A gamepad button went down or up (any pad: they all play as one).
    void queue_pad_button(PadButton button, bool down);
    // Releases every key, button and touch (focus lost).
    void release_all();

    // The key map in use; the scene's bindings are taken when it loads.
    KeyMap& key_map() { return key_map_; }
    const KeyMap& key_map() const { return key_map_; }
    // Filled again from this (the preference store's bindings) whenever a
    // scene loads, and at once by reload_key_map().
    void set_key_map_source(std::function<void(KeyMap&)> source) { key_map_source_ = std::move(source); }
    void reload_key_map();

    // The next key or button that goes down is taken for the options'
    // remapping instead of reaching the game.
    struct Captured {
        KeyCode key = KeyCode::None;
        PadButton pad = PadButton::None;
    };
    void begin_capture() { capturing_ = true; captured_ = {}; }
    void cancel_capture() { capturing_ = false; captured_ = {}; }
    bool capturing() const { return capturing_; }
    // The press taken since begin_capture(), once (then capturing ends).
    std::optional<Captured> take_captured();

    // Gamepad buttons, as the menus' navigation polls them (raw, unmapped).
    bool get_pad_button(PadButton button) const;
    bool get_pad_button_down(PadButton button) const;
    int gamepads_connected() const { return gamepads_; }
    void set_gamepads_connected(int count) { gamepads_ = count; }

    // Whether the player wants the window fullscreen: F11 going down
    // switches it (a script's F11 too), the options set it; the window
    // follows it.
    bool fullscreen_wanted() const { return fullscreen_; }
    void set_fullscreen_wanted(bool fullscreen) { fullscreen_ = fullscreen; }

    // Keys.
    bool get_key(KeyCode key) const;      // held
    bool get_key_down(KeyCode key) const; // went down this frame
    bool get_key_up(KeyCode key) const;   // went up this frame
    bool any_key() const;

    // Touches, as the game sees them.
    int touch_count() const { return static_cast<int>(game_touches_.size()); }
    const Touch& get_touch(int index) const { return game_touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return game_touches_; }
    // Every touch, also those the game does not see: the event system's.
    const std::vector<Touch>& pointer_touches() const { return touches_; }

    // The game's keys and touches off (true) or on again (false).
    void set_game_blocked(bool blocked);
    bool game_blocked() const { return blocked_; }

    // The pointer the event system follows: the first touch, else the hover.
    Vector2 pointer_position() const { return pointer_position_; }
    bool pointer_known() const { return pointer_known_; }

    // Screen.
    int screen_width() const { return screen_width_; }
    int screen_height() const { return screen_height_; }
    void set_screen_size(int width, int height);
    ScreenOrientation orientation() const;
    void set_orientation(ScreenOrientation o) { orientation_ = o; }
    bool autorotate_to_portrait = true;
    bool autorotate_to_portrait_upside_down = false;
    bool autorotate_to_landscape_left = true;
    bool autorotate_to_landscape_right = true;

    // Device.
    bool viewer_active() const { return viewer_active_; }
    void set_viewer_active(bool active) { viewer_active_ = active; }
    Platform platform() const { return platform_; }
    void set_platform(Platform p) { platform_ = p; }
    // The phone build: the back key and other device-only paths are live.
    bool is_device() const { return platform_ == Platform::Device; }
    // Escape acts as the phone's back key (every platform but the editor branch).
    bool back_key_live() const { return platform_ != Platform::DesktopDev; }
    // The sports read their keys (every platform but the phone build).
    bool sport_keys() const { return platform_ != Platform::Device; }

private:
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    struct TouchEvent {
        int finger_id;
        TouchPhase phase;
        Vector2 position;
    };

    void refresh_game_touches();
    void queue_mapped(KeyCode key, bool down);

    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    bool held_[kKeys] = {};
    bool down_[kKeys] = {};
    bool up_[kKeys] = {};
    bool stale_[kKeys] = {}; // held across a scene load, ignored until released
    KeyCode key_gave_[kKeys] = {};  // what each held key pressed through the map
    static constexpr size_t kPads = static_cast<size_t>(PadButton::Count);
    KeyCode pad_gave_[kPads] = {};  // what each held button pressed through the map
    bool pad_held_[kPads] = {};
    bool pad_down_[kPads] = {};
    bool pad_pressed_[kPads] = {};     // went down since the last frame began
    KeyMap key_map_;
    std::function<void(KeyMap&)> key_map_source_;
    std::string scene_name_;
    bool capturing_ = false;
    std::optional<Captured> captured_;
    int gamepads_ = 0;
    bool fullscreen_ = false;
    // Queues and their carry-over scratch, reused so frames do not allocate.
    std::vector<KeyEvent> key_queue_, key_later_;
    std::vector<TouchEvent> touch_queue_, touch_later_;
    std::vector<int> touched_;
    std::vector<Touch> touches_;
    std::vector<Touch> game_touches_;  // touches_ less the hidden ones
    std::vector<int> hidden_fingers_; // touches that were down while blocked
    bool blocked_ = false;
    Vector2 pointer_position_;
    bool pointer_known_ = false;
    std::optional<Vector2> hover_;
    int screen_width_ = 1280;
    int screen_height_ = 720;
    std::optional<ScreenOrientation> orientation_;
    bool viewer_active_ = false;
    Platform platform_ = Platform::Device;
    float frame_dt_ = 0.0f;
};

} // namespace ws
