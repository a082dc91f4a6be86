/*
 * Merges the attached SDL controllers into one set of buttons and hands Input only the changes. A
 * poll refreshes SDL, drops detached controllers, opens new ones, then rebuilds the whole button
 * picture from nothing and compares it with the one last queued. Each pad keeps its own axis
 * memory, while the picture last queued is shared by all pads. Until open() has succeeded poll()
 * does nothing, and close() returns the object to that state.
 */
#include "engine/input/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace ws {

namespace {

constexpr size_t kPads = static_cast<size_t>(PadButton::Count);
// Stick and trigger travel, of SDL's full scale, that presses and that lets go.
constexpr int kPressTravel = SDL_JOYSTICK_AXIS_MAX / 2;
constexpr int kReleaseTravel = SDL_JOYSTICK_AXIS_MAX / 3;

struct ButtonEntry {
    SDL_GameControllerButton sdl;
    PadButton button;
};

constexpr ButtonEntry kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DPadRight},
};

struct Pad {
    SDL_GameController* controller = nullptr;
    // SDL's instance id, which stays with a device while it is connected. The device index used
    // for opening can shift when another device comes or goes.
    SDL_JoystickID id = -1;
    // Axis directions and triggers held, with the travel rule above.
    bool axis_held[kPads] = {};
};

// Whether an axis value holds a direction: past the press travel, or still
// past the release travel when it was held.
bool travel_holds(int value, bool was_held) { return value >= (was_held ? kReleaseTravel : kPressTravel); }

size_t idx(PadButton b) { return static_cast<size_t>(b); }

} // namespace

struct Gamepads::State {
    bool sdl = false;
    std::vector<Pad> pads;
    bool held[kPads] = {}; // the buttons as last queued into Input
};

Gamepads::Gamepads() : state_(std::make_unique<State>()) {}
Gamepads::~Gamepads() { close(); }

bool Gamepads::open(std::string& error) {
    // Opening again first gives back the old controllers and subsystem, so each successful init is
    // matched by one quit.
    close();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The state is polled; queued events would only pile up unread.
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    // Set only after the init succeeded, so close() never quits a subsystem that this object did
    // not start.
    state_->sdl = true;
    state_->pads.reserve(8);
    return true;
}

void Gamepads::close() {
    State& s = *state_;
    // The controllers are closed while their subsystem is still running.
    for (Pad& p : s.pads) SDL_GameControllerClose(p.controller);
    s.pads.clear();
    if (s.sdl) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.sdl = false;
    std::fill(std::begin(s.held), std::end(s.held), false);
}

bool Gamepads::is_open() const { return state_->sdl; }

int Gamepads::connected() const { return static_cast<int>(state_->pads.size()); }

void Gamepads::poll(Input& input) {
    State& s = *state_;
    if (!s.sdl) return;
    // With controller events switched off, this call refreshes the readings and the attachment
    // state used below.
    SDL_GameControllerUpdate();

    // Pulled out: closed, their buttons let go below.
    std::erase_if(s.pads, [](Pad& p) {
        if (SDL_GameControllerGetAttached(p.controller)) return false;
        Log::debug("Gamepad disconnected");
        SDL_GameControllerClose(p.controller);
        return true;
    });
    // Plugged in: opened.
    const int devices = SDL_NumJoysticks();
    for (int i = 0; i < devices; ++i) {
        if (!SDL_IsGameController(i)) continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        // The device list also contains the pads opened by earlier polls, and without this test
        // they would be opened and added again.
        if (std::any_of(s.pads.begin(), s.pads.end(), [id](const Pad& p) { return p.id == id; })) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) {
            Log::warning(std::string("Gamepad could not be opened: ") + SDL_GetError());
            continue;
        }
        const char* name = SDL_GameControllerName(c);
        Log::debug(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
        s.pads.push_back(Pad{c, id, {}});
    }
    input.set_gamepads_connected(static_cast<int>(s.pads.size()));

    // Starts all false, so a pad that was just removed adds nothing and its buttons come out as
    // released. If two pads hold A, it is released only when both have let go.
    bool now[kPads] = {};
    for (Pad& p : s.pads) {
        for (const ButtonEntry& e : kButtons) {
            if (SDL_GameControllerGetButton(p.controller, e.sdl)) now[idx(e.button)] = true;
        }
        const int x = SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTX);
        const int y = SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTY); // down is positive
        const int lt = SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        const int rt = SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        // Each stick axis feeds two opposite directions by its sign: x = -20000 gives DPadLeft a
        // travel of 20000 and DPadRight one of -20000. The values are int, so negating -32768 does
        // not overflow.
        const struct {
            PadButton button;
            int travel;
        } axes[] = {{PadButton::DPadLeft, -x}, {PadButton::DPadRight, x}, {PadButton::DPadUp, -y},
                    {PadButton::DPadDown, y},  {PadButton::LeftTrigger, lt}, {PadButton::RightTrigger, rt}};
        for (const auto& a : axes) {
            bool& held = p.axis_held[idx(a.button)];
            held = travel_holds(a.travel, held);
            // Only ever sets the flag, so the stick and the real D-pad can hold the same direction
            // without one cancelling the other.
            if (held) now[idx(a.button)] = true;
        }
    }
    for (size_t b = 0; b < kPads; ++b) {
        if (now[b] == s.held[b]) continue;
        s.held[b] = now[b];
        input.queue_pad_button(static_cast<PadButton>(b), now[b]);
    }
}

} // namespace ws
