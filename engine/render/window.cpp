/*
 * Owns one SDL window with its OpenGL 3.3 core context and turns SDL's event queue into the
 * engine's own events. A successful open leads to a loop of poll_events, drawing and swap, until
 * close releases everything; the State struct holds all that these calls share. Sizes and mouse
 * positions are given in drawable pixels, not window points, so they agree with each other on
 * high-density screens. Fullscreen is done by moving and resizing the same window, which keeps the
 * context alive.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

namespace ws {

// The default values mean "closed": close() assigns a fresh State, and the other methods test
// window for null. sdl_video records that this object started the SDL subsystems, so that close()
// quits them only then.
struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdl_video = false;
    Uint64 opened_at = 0;
    bool fullscreen = false;
    SDL_Rect windowed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720};
};

namespace {

// Samples a pixel of the window's edges (shapes, lines) are smoothed with.
constexpr int kMultisamples = 4;


// A variable set to an empty string counts as unset, so callers need only one null test.
const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Whether a desktop is there to show a window on. SDL would otherwise fall
// back to its off-screen driver, a window no one can see. A driver the
// user names in SDL_VIDEODRIVER is taken at its word.
bool display_available(std::string& error) {
    if (env("SDL_VIDEODRIVER")) return true;
    if (env("DISPLAY") || env("WAYLAND_DISPLAY")) return true;
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

bool invisible_driver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

struct KeyEntry {
    SDL_Keycode sdl;
    KeyCode key;
};

// Searched before the ranges in key_from_sdl. Several SDL keys may share one KeyCode: the keypad's
// Enter is also Return, and the back key is also Escape.
constexpr KeyEntry kKeys[] = {
    {SDLK_UP, KeyCode::Up},         {SDLK_DOWN, KeyCode::Down},       {SDLK_LEFT, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},   {SDLK_ESCAPE, KeyCode::Escape},   {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},   {SDLK_RETURN, KeyCode::Return},   {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_TAB, KeyCode::Tab},       {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
};

} // namespace

// Digits, letters and F1 to F12 are mapped by offset, which needs the KeyCode values in each run
// to be consecutive and in SDL's order: SDLK_c is 2 past SDLK_a and so becomes KeyCode::A plus 2.
// A key found nowhere gives None.
KeyCode key_from_sdl(int sdl_keycode) {
    for (const KeyEntry& e : kKeys) {
        if (e.sdl == sdl_keycode) return e.key;
    }
    if (sdl_keycode >= SDLK_0 && sdl_keycode <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdl_keycode - SDLK_0));
    }
    if (sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdl_keycode - SDLK_a));
    }
    if (sdl_keycode >= SDLK_F1 && sdl_keycode <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdl_keycode - SDLK_F1));
    }
    return KeyCode::None;
}

Window::Window() : state_(std::make_unique<State>()) {}

Window::~Window() { close(); }

// Closes the current window first, so it can be called again to reopen. On failure it returns
// false with the reason in error, and leaves the object closed.
bool Window::open(const WindowOptions& options, std::string& error) {
    close();
    State& s = *state_;
    if (!display_available(error)) return false;
    // Only the desktop that is there is tried, so a broken one fails with
    // SDL's one message and no other library's.
    if (!env("SDL_VIDEODRIVER") && (env("DISPLAY") == nullptr) != (env("WAYLAND_DISPLAY") == nullptr)) {
        // Reached when exactly one of the two variables is set; with both set, SDL chooses the
        // driver itself.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, env("DISPLAY") ? "x11" : "wayland");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set only after the start succeeded, and before the first close() below, which relies on it
    // to shut the subsystems down again.
    s.sdl_video = true;
    // Having a display variable does not prove the desktop answers, so the driver SDL really
    // picked is checked too.
    if (!env("SDL_VIDEODRIVER") && invisible_driver(SDL_GetCurrentVideoDriver())) {
        error = "no display: the desktop could not be reached";
        close();
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Multisampled edges where the driver offers them; a plain window where not.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, kMultisamples);
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    s.context = s.window ? SDL_GL_CreateContext(s.window) : nullptr;
    // Either the window or its context could not be made with multisampling. The sample count
    // belongs to the window's pixel format, so the window is destroyed and made anew without it
    // instead of only retrying the context.
    if (!s.context) {
        if (s.window) SDL_DestroyWindow(s.window);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
        s.context = nullptr;
    }
    if (!s.window) {
        error = SDL_GetError();
        close();
        return false;
    }
    // Creates a context only on the retry path; after a first success there is one already.
    if (!s.context) s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        close();
        return false;
    }
    // The swap interval applies to the current context, so this comes before it is set.
    SDL_GL_MakeCurrent(s.window, s.context);
    // Late swaps tear rather than stall when vsync is adaptive; otherwise
    // plain vsync. The frame limiter holds 60 frames a second either way.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    s.opened_at = SDL_GetPerformanceCounter();
    s.windowed = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
    // A refused fullscreen does not fail the open: the window stays as it is.
    if (options.fullscreen) set_fullscreen(true);
    return true;
}

// Releases in reverse order of creation: context, window, subsystems. The reset at the end makes a
// second call do nothing, which matters because open() and the destructor both call it regardless
// of state.
void Window::close() {
    State& s = *state_;
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.sdl_video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s = State{};
}

bool Window::is_open() const { return state_->window != nullptr; }

namespace {

// Fullscreen is a borderless window on the whole display, at the desktop's
// own size and mode: desktops take such a window as fullscreen, and it works
// where SDL's fullscreen request is left unanswered (a bare X server without
// a window manager keeps the drawable at its old size there).
bool cover_display(SDL_Window* window) {
    SDL_Rect bounds;
    // The display index is negative when SDL cannot tell; the first display is used then.
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) != 0) {
        Log::warning(std::string("fullscreen: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    SDL_RaiseWindow(window);
    return true;
}

} // namespace

void Window::set_fullscreen(bool fullscreen) {
    State& s = *state_;
    if (!s.window || fullscreen == s.fullscreen) return;
    if (fullscreen) {
        // The place and size must be saved before cover_display changes them. If that fails, the
        // fullscreen flag stays false, so a later call can try again.
        SDL_GetWindowPosition(s.window, &s.windowed.x, &s.windowed.y);
        SDL_GetWindowSize(s.window, &s.windowed.w, &s.windowed.h);
        s.fullscreen = cover_display(s.window);
        return;
    }
    s.fullscreen = false;
    SDL_SetWindowBordered(s.window, SDL_TRUE);
    SDL_SetWindowSize(s.window, s.windowed.w, s.windowed.h);
    SDL_SetWindowPosition(s.window, s.windowed.x, s.windowed.y);
}

bool Window::fullscreen() const { return state_->fullscreen; }

int Window::width() const {
    int w = 0, h = 0;
    if (state_->window) SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (state_->window) SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return h;
}

double Window::seconds() const {
    // The counters are subtracted as integers before the conversion, so a large counter value
    // costs no precision.
    return static_cast<double>(SDL_GetPerformanceCounter() - state_->opened_at) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::swap() {
    if (state_->window) SDL_GL_SwapWindow(state_->window);
}

// Drains SDL's queue and returns the events of interest in order. Inside the switches, continue
// moves on to the next SDL event without storing anything, while break leads to the push_back at
// the end.
std::vector<WindowEvent> Window::poll_events() {
    std::vector<WindowEvent> out;
    if (!state_->window) return out;
    // Mouse positions are in window points; the drawable may be larger on
    // a high-density screen.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(state_->window, &ww, &wh);
    // With a window 1280 points wide and a drawable of 2560 pixels, sx is 2 and a click at x 100
    // is reported at 200. The max guards against dividing by zero.
    const float sx = static_cast<float>(width()) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(height()) / static_cast<float>(std::max(wh, 1));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent w;
        using K = WindowEvent::Kind;
        switch (e.type) {
        case SDL_QUIT:
            w.kind = K::Close;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            // SDL may also send SDL_QUIT when the last window is closed, so one click can yield
            // two Close events.
            case SDL_WINDOWEVENT_CLOSE: w.kind = K::Close; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: w.kind = K::FocusLost; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: w.kind = K::FocusGained; break;
            case SDL_WINDOWEVENT_MINIMIZED: w.kind = K::Minimized; break;
            case SDL_WINDOWEVENT_RESTORED: w.kind = K::Restored; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                w.kind = K::Resized;
                // The event's own data is in window points, so the drawable is asked instead.
                w.width = width();
                w.height = height();
                break;
            default: continue;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped: a held key gives one KeyDown.
            if (e.key.repeat) continue;
            w.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            w.key = key_from_sdl(e.key.keysym.sym);
            w.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            w.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
            w.button = e.button.button;
            w.position = {static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy};
            // SDL's mouse button events carry no modifier keys, so Shift is read as it stands at
            // polling time.
            w.shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
            break;
        case SDL_MOUSEMOTION:
            w.kind = K::MouseMove;
            w.position = {static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy};
            w.motion = {static_cast<float>(e.motion.xrel) * sx, static_cast<float>(e.motion.yrel) * sy};
            w.left_held = (e.motion.state & SDL_BUTTON_LMASK) != 0;
            break;
        default:
            continue;
        }
        out.push_back(w);
    }
    return out;
}

} // namespace ws
