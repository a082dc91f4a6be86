#pragma once
// HomeMenu: the home menu's two panels, the main button panel and the quit
// confirmation. On the device, holding the back key keeps the quit
// confirmation open; it stays open after the key is released until a button
// closes it.

#include "engine/core/behaviour.h"

namespace ws {
class Animator;
}

class HomeMenu : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "HomeMenu"; }

    ws::GameObject* Game = nullptr;
    ws::GameObject* QuitMenu = nullptr;
    ws::Animator* GA = nullptr;
    ws::Animator* QU = nullptr;

    void start() override;
    void update() override;

    void ReGameMenu(); // stay: quit panel closed, main panel open
    void GoQuitMenu(); // quit panel open, main panel closed
};
