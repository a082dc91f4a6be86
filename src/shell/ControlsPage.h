#pragma once
// ControlsPage: the options' controls. For the sport chosen by its tabs it
// lists every action with its key and its gamepad button; pressing either
// asks for the new key or button (Escape cancels), refuses one that is
// reserved or plays another action with the reason, and keeps the rest in
// the preference store. "Defaults" gives every sport its own keys back.

#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/input/keys.h"

namespace ws {
class Button;
class Text;
} // namespace ws

class ControlsPage : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "ControlsPage"; }

    // Rows for the sport with the most actions.
    static constexpr size_t kRows = 7;
    static constexpr size_t kSports = 6;

    struct Row {
        ws::GameObject* row = nullptr;
        ws::Text* action = nullptr;
        ws::Text* key = nullptr;
        ws::Text* pad = nullptr;
    };
    std::array<Row, kRows> rows{};
    std::array<ws::Button*, kSports> sport_tabs{};
    ws::Text* Message = nullptr;
    ws::Text* PadStatus = nullptr;

    void start() override;
    void update() override;
    void on_disable() override;

    void Btn_Sport(size_t sport);
    void Btn_Key(size_t row);
    void Btn_Pad(size_t row);
    void Btn_Defaults();

    size_t sport() const { return sport_; }
    bool waiting() const { return waiting_; }

private:
    void show();
    void show_pads(int connected);
    void ask(size_t row, bool pad);
    void take(size_t row, bool pad, ws::KeyCode key, ws::PadButton button);
    void say(const std::string& text);

    size_t sport_ = 0;
    bool waiting_ = false;
    bool waiting_pad_ = false;
    size_t waiting_row_ = 0;
    int pads_shown_ = -1;
};
