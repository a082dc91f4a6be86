#pragma once
// The names of keys and gamepad buttons, as the game, the input script and
// the preference store spell them.

#include <string>
#include <string_view>

namespace ws {

enum class KeyCode {
    None,
    Up, Down, Left, Right,
    Escape, // the back key
    Space, Return, Tab, Backspace, LeftShift, RightShift,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// "Up", "Escape", "S", "1", "F12" ... ; None for an unknown name.
KeyCode key_from_name(std::string_view name);
std::string key_name(KeyCode key);

// A game controller's buttons in SDL's standard layout (the Xbox names);
// the triggers count as buttons once pulled past half way. The left stick
// pushed past half way presses the D-pad's direction.
enum class PadButton {
    None,
    A, B, X, Y,
    Back, Start,
    LeftStick, RightStick,
    LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    LeftTrigger, RightTrigger,
    Count
};

// "A", "LB", "DPadUp", "RT" ... ; None for an unknown name.
PadButton pad_button_from_name(std::string_view name);
std::string pad_button_name(PadButton button);

} // namespace ws
