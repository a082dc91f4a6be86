#pragma once
// Load_Text_Tennis: the "Ready" prompt with a 3-second countdown, at the
// start of a match and after a point interrupted in a "Coin" zone. The
// countdown does not hold play (the controller waits 4 s on its own).
// ReadyTime is one value for the whole scene: setting it to 3 restarts the
// prompt, 0 clears it at once.

#include "engine/core/behaviour.h"
#include "src/platform/LaunchState.h"

namespace ws {
class Text;
}
class Tennis_Controller;

class Load_Text_Tennis : public ws::Behaviour {
public:
    static constexpr const char* Blank = "";
    static constexpr const char* Ready = "Ready";
    static constexpr float kCountdownSeconds = 3.0f;

    std::string_view type_name() const override { return "Load_Text_Tennis"; }

    Tennis_Controller* TC = nullptr; // from Control; not used further
    ws::GameObject* Control = nullptr; // scene
    ws::Text* m_Ready = nullptr;       // scene: the prompt
    ws::Text* TimeText = nullptr;      // scene: the countdown number
    float TimeAgain = 0.0f;            // never read
    inline static float& ReadyTime = launch_state().tennis.ReadyTime; // seconds left on the countdown

    void start() override;
    void update() override;

    // One countdown step (every frame, and once more from the controller's Reset).
    void Again();
};
