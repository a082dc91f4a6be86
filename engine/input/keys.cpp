/*
 * Converts keys and gamepad buttons to names and back. Named keys and buttons come from two
 * tables, while digits and letters are calculated, which needs KeyCode to keep Alpha0 to Alpha9
 * and A to Z in unbroken order. An unknown name gives None, and a value without a name gives the
 * text "None".
 */
#include "engine/input/keys.h"

#include <array>
#include <cstddef>

namespace ws {

namespace {

struct KeyNameEntry {
    KeyCode key;
    const char* name;
};

// The size has to match the number of entries: a larger one would leave null names at the end,
// which the comparison in key_from_name cannot take.
constexpr std::array<KeyNameEntry, 23> kNamedKeys{{
    {KeyCode::Up, "Up"}, {KeyCode::Down, "Down"}, {KeyCode::Left, "Left"}, {KeyCode::Right, "Right"},
    {KeyCode::Escape, "Escape"}, {KeyCode::Space, "Space"}, {KeyCode::Return, "Return"},
    {KeyCode::Tab, "Tab"}, {KeyCode::Backspace, "Backspace"}, {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"}, {KeyCode::F1, "F1"}, {KeyCode::F2, "F2"}, {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"}, {KeyCode::F5, "F5"}, {KeyCode::F6, "F6"}, {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"}, {KeyCode::F9, "F9"}, {KeyCode::F10, "F10"}, {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
}};

struct PadNameEntry {
    PadButton button;
    const char* name;
};

constexpr std::array<PadNameEntry, 16> kPadNames{{
    {PadButton::A, "A"}, {PadButton::B, "B"}, {PadButton::X, "X"}, {PadButton::Y, "Y"},
    {PadButton::Back, "Back"}, {PadButton::Start, "Start"}, {PadButton::LeftStick, "LS"},
    {PadButton::RightStick, "RS"}, {PadButton::LeftShoulder, "LB"}, {PadButton::RightShoulder, "RB"},
    {PadButton::DPadUp, "DPadUp"}, {PadButton::DPadDown, "DPadDown"}, {PadButton::DPadLeft, "DPadLeft"},
    {PadButton::DPadRight, "DPadRight"}, {PadButton::LeftTrigger, "LT"}, {PadButton::RightTrigger, "RT"},
}};

size_t idx(KeyCode k) { return static_cast<size_t>(k); }

} // namespace

// Table names must match exactly, so "escape" gives None, but a single letter is accepted in
// either case.
KeyCode key_from_name(std::string_view name) {
    for (const auto& e : kNamedKeys) {
        if (name == e.name) {
            return e.key;
        }
    }
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= '0' && c <= '9') {
            // The distance from '0' is the distance from Alpha0: '7' gives Alpha0 + 7.
            return static_cast<KeyCode>(idx(KeyCode::Alpha0) + static_cast<size_t>(c - '0'));
        }
        if (c >= 'A' && c <= 'Z') {
            return static_cast<KeyCode>(idx(KeyCode::A) + static_cast<size_t>(c - 'A'));
        }
        if (c >= 'a' && c <= 'z') {
            // 'c' and 'C' both give A + 2, which key_name writes as "C", so a lower-case name
            // comes back in upper case.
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

// Matches exactly, so "lb" gives None. "A" is a button here and a letter key in key_from_name, so
// the caller has to know which kind of name it holds.
PadButton pad_button_from_name(std::string_view name) {
    for (const auto& e : kPadNames) {
        if (name == e.name) return e.button;
    }
    return PadButton::None;
}

std::string pad_button_name(PadButton button) {
    for (const auto& e : kPadNames) {
        if (e.button == button) return e.name;
    }
    return "None";
}

} // namespace ws
