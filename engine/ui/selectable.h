#pragma once
// Selectable: the base of controls (buttons, toggles, sliders, scroll bars).
// It follows the pointer to pick its transition colour and refuses input
// while it, or a canvas group above it, is not interactable.

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace ws {

struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float color_multiplier = 1.0f;
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    // In a viewer, a rest of the gaze clicks it (see EventSystem); false for
    // a control that fills a gaze dwell of its own.
    bool gaze_click = true;
    ColorBlock colors;
    // The graphic the transition tints; the Graphic on this object when unset.
    Graphic* target_graphic = nullptr;

    // Interactable itself, enabled, active, and every canvas group above lets
    // it take input.
    bool is_interactable() const;
    State state() const;
    // The transition colour for the current state (multiplies the graphic).
    Color tint() const;
    Graphic* graphic() const;

    void on_pointer_enter(const PointerEvent& e) override;
    void on_pointer_exit(const PointerEvent& e) override;
    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;

    void on_disable() override;

private:
    int hovering_ = 0; // pointers over it (touch and gaze)
    bool pressed_ = false;
};

} // namespace ws
