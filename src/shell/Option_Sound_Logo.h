#pragma once
// Option_Sound_Logo: the logo scene's timer. After waitTime seconds of game
// time the title loads.

#include "engine/core/behaviour.h"

class Option_Sound_Logo : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Option_Sound_Logo"; }

    float waitTime = 5.0f;
    bool soundOnOff = false;
    bool sound_BG_onOff = false;
    ws::GameObject* Control = nullptr; // tagged "control"
    ws::GameObject* Camera = nullptr;  // tagged "MainCamera"
    ws::GameObject* TextShot = nullptr;
    ws::GameObject* Shot = nullptr;
    bool enable = false;

    void start() override;

private:
    ws::Sequence load_title_later();
};
