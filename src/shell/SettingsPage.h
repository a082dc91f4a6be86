#pragma once
// SettingsPage: the options' settings kept across launches: fullscreen (as
// F11 switches it), reduced motion, the body weight the activity meter
// counts calories with, and the way to the motion controller's own options
// (a scene another part of the game registers; without it the button stays
// greyed out and does nothing).

#include "engine/core/behaviour.h"

namespace ws {
class Button;
class Text;
} // namespace ws

class SettingsPage : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "SettingsPage"; }

    // Steps of the body weight buttons, in kilograms.
    static constexpr float kSmallStep = 1.0f;
    static constexpr float kLargeStep = 10.0f;

    ws::Text* Fullscreen = nullptr;
    ws::Text* ReducedMotion = nullptr;
    ws::Text* BodyWeight = nullptr;
    ws::Button* MotionButton = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    void Btn_Fullscreen();
    void Btn_ReducedMotion();
    void Btn_Weight(float change_kg);
    void Btn_Motion();

private:
    void show();
    bool shown_fullscreen_ = false;
};
