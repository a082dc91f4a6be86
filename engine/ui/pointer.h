#pragma once
// Pointer events and the interfaces that receive them. A component takes
// the events it implements an interface for; the event system finds the
// receivers on the object under the pointer or, bubbling, on its parents.
// Enter and exit reach every object of the hovered chain that the pointer
// entered or left; down, up, click and drag reach the first object up the
// chain that has a receiver for them.

#include "engine/core/math.h"

namespace ws {

class GameObject;

enum class PointerSource { Touch, Gaze, Script };

struct PointerEvent {
    PointerSource source = PointerSource::Touch;
    Vector2 position;        // screen pixels, y from the bottom
    Vector2 delta;           // since the previous event of this pointer
    Vector2 press_position;  // where the press began
    GameObject* hit = nullptr; // the graphic the pointer is on
    // False when the pointer stood still and what lies under it changed (a
    // panel opened under it, a scene began): the gaze did not come to it.
    bool moved = true;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void on_pointer_enter(const PointerEvent& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void on_pointer_exit(const PointerEvent& e) = 0;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void on_pointer_down(const PointerEvent& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void on_pointer_up(const PointerEvent& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void on_pointer_click(const PointerEvent& e) = 0;
};
// Moves of a press that went beyond the drag threshold.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void on_drag(const PointerEvent& e) = 0;
};

// All five pointer notifications with empty defaults, for a component that
// wants several of them. Note that it takes clicks, so they stop here.
class PointerHandler : public PointerEnterHandler,
                       public PointerExitHandler,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler {
public:
    void on_pointer_enter(const PointerEvent&) override {}
    void on_pointer_exit(const PointerEvent&) override {}
    void on_pointer_down(const PointerEvent&) override {}
    void on_pointer_up(const PointerEvent&) override {}
    void on_pointer_click(const PointerEvent&) override {}
};

} // namespace ws
