#pragma once
// Window: the game's desktop window with its OpenGL 3.3 core context (SDL2
// inside). It turns the desktop's events into WindowEvents; WindowInput
// gives them their meaning for the game.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace ws {

struct WindowEvent {
    enum class Kind {
        Close,        // the window's close button
        FocusLost,
        FocusGained,
        Minimized,
        Restored,
        Resized,      // width, height
        KeyDown,      // key, shift
        KeyUp,        // key
        MouseDown,    // button, position, shift
        MouseUp,      // button, position
        MouseMove,    // position, motion, buttons held
    };
    Kind kind = Kind::Close;
    KeyCode key = KeyCode::None;
    bool shift = false;
    int button = 1;             // 1 left, 2 middle, 3 right
    bool left_held = false;     // MouseMove: the left button is down
    Vector2 position;           // pixels from the window's top left
    Vector2 motion;             // pixels since the last move
    int width = 0, height = 0;  // Resized
};

struct WindowOptions {
    std::string title = "Wristsports";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false; // at the desktop's own size
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its GL context current; false with
    // `error` set (no display, no GL 3.3) leaves nothing open.
    bool open(const WindowOptions& options, std::string& error);
    void close();
    bool is_open() const;

    // Every event since the last call.
    std::vector<WindowEvent> poll_events();
    // Shows the frame drawn since the last call.
    void swap();
    // Fullscreen at the desktop's size (a borderless window on the whole
    // display: the desktop's mode is kept, nothing flickers), or back to the
    // window it was. The drawable's new size comes as a Resized event.
    void set_fullscreen(bool fullscreen);
    bool fullscreen() const;
    // Drawable size in pixels.
    int width() const;
    int height() const;
    // Seconds since the window opened, from the desktop's clock.
    double seconds() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The engine key for an SDL key code; None for keys the game has no name for.
KeyCode key_from_sdl(int sdl_keycode);

} // namespace ws
