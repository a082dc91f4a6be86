#pragma once
// Load_Text_Bowling: the "Ready" countdown at the start of the lane. It
// counts ReadyTime down by the frame time and shows it rounded up; once it
// is below -1 both the "Ready" label and the count are emptied. ReadyTime
// comes from the scene and matches the controller's 5 s start delay.

#include "engine/core/behaviour.h"

namespace ws {
class Animator;
class Text;
} // namespace ws
class Bowling_Controller;

class Load_Text_Bowling : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Load_Text_Bowling"; }

    Bowling_Controller* BC = nullptr;
    ws::Animator* GA = nullptr;
    ws::GameObject* Game = nullptr;
    ws::GameObject* Bcc = nullptr; // holder of the controller
    ws::Text* m_Ready = nullptr;
    ws::Text* m_Strike = nullptr;
    ws::Text* m_Spare = nullptr;
    ws::Text* TimeText = nullptr;
    float ReadyTime = 5.0f;
    // Declared for the scene; the countdown does not use them.
    float Transparence = 0.0f;
    bool FadeIn = false;
    float Step = 0.0f;
    float Blank = 0.0f;
    bool Strike = false;
    bool Spare = false;
    bool Ready = false;
    bool enable = false;

    void start() override;
    void update() override;
};
