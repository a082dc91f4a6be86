#pragma once
// MenuManager_BaseBall_Card: keeps the score card "/Canvas/Panel_Card" open.
// It closes it once when the scene starts and opens it on every frame after.

#include "engine/core/behaviour.h"

namespace ws {
class Animator;
}
class Menu;
class BaseBall_Controller;
class BaseBall_Ball;
class BaseBall_Player;

class MenuManager_BaseBall_Card : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "MenuManager_BaseBall_Card"; }

    Menu* CurrentMenu = nullptr;       // not used
    BaseBall_Controller* BC = nullptr; // by the name "Manager"
    BaseBall_Ball* BB = nullptr;       // from BBO
    BaseBall_Player* BP = nullptr;     // by the name "Sam_B_b"
    float Dh = 0.0f;                   // never read
    ws::GameObject* BBO = nullptr;     // scene

    void start() override;
    void update() override;

    // Closes the card panel; the argument is not used.
    void ShowMenu(Menu* menu);

private:
    ws::Animator* card_ = nullptr;
};
