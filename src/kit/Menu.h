#pragma once
// Menu: an animated panel. Code opens and closes it only through its
// animator's bool "IsOpen"; the animator plays the motion. The panel takes
// input only while the animator rests in its "Open" state, so a panel that
// is opening, closing or closed ignores touches.

#include "engine/core/behaviour.h"

namespace ws {
class Animator;
class CanvasGroup;
} // namespace ws

class Menu : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Menu"; }

    ws::Animator* _animator = nullptr;
    ws::CanvasGroup* _canvasGroup = nullptr;

    bool IsOpen() const;
    void SetIsOpen(bool open);
    void Go() { SetIsOpen(false); }

    void awake() override;
    void start() override;
    void late_update() override;

private:
    void fetch();
    // A panel after this one under the same parent rests open.
    bool covered_by_open_panel() const;

    bool asked_open_ = false; // "IsOpen" as last seen
};
