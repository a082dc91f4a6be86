#pragma once
// OptionsPages: the options screen's right-hand card shows one page at a
// time, chosen by the tabs above it: the help of the control mode, the
// player's settings (display, body weight, motion) or the controls (each
// sport's keys and gamepad buttons). The screen opens on the help.

#include <array>

#include "engine/core/behaviour.h"

namespace ws {
class Button;
}

class OptionsPages : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "OptionsPages"; }

    // The notice page has no tab: it shows when the notice page cannot be
    // opened in a browser, with the address to visit.
    enum Page { kHelp, kSettings, kControls, kNotice, kPageCount };
    static constexpr int kTabCount = 3;
    static constexpr std::array<const char*, kTabCount> kTabCaptions{"Help", "Settings", "Controls"};

    std::array<ws::GameObject*, kPageCount> pages{};
    std::array<ws::Button*, kPageCount> tabs{};

    void start() override { Show(kHelp); }
    // Shows the page, hides the others, and marks its tab.
    void Show(int page);
    int shown() const { return shown_; }

private:
    int shown_ = kHelp;
};
