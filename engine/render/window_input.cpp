/*
 * Turns window events into game input: the left mouse button plays a finger, Shift adds a second
 * one, and a mouse moved without a press moves the pointer or, in the viewer, the head. A press,
 * its moves and its release share the finger flags, and pausing clears them.
 */
#include "engine/render/window_input.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"

namespace ws {

Input* WindowInput::input() const { return Input::of(world_); }

void WindowInput::set_screen_size(int width, int height) {
    width_ = std::max(width, 1);
    // Held to at least 1, so a zero-sized resize never reaches Input as zero.
    height_ = std::max(height, 1);
}

Vector2 WindowInput::from_bottom(Vector2 p) const { return {p.x, static_cast<float>(height_) - p.y}; }

// Expects a point already flipped by from_bottom, and turns it half round about the screen centre:
// in 1280 by 720, (300, 200) gives (980, 520).
Vector2 WindowInput::mirrored(Vector2 p) const {
    return {static_cast<float>(width_) - p.x, static_cast<float>(height_) - p.y};
}

void WindowInput::handle(const WindowEvent& e) {
    using K = WindowEvent::Kind;
    Input* in = input();
    switch (e.kind) {
    case K::Close:
        world_.quit();
        break;
    case K::FocusLost:
    case K::Minimized:
        set_paused(true);
        break;
    case K::FocusGained:
    case K::Restored:
        set_paused(false);
        break;
    case K::Resized:
        set_screen_size(e.width, e.height);
        if (in) in->set_screen_size(width_, height_);
        break;
    case K::KeyDown:
        if (e.key == KeyCode::F12) screenshot_requested_ = true;
        if (in) in->queue_key(e.key, true);
        break;
    case K::KeyUp:
        if (in) in->queue_key(e.key, false);
        break;
    case K::MouseDown:
        press(e);
        break;
    case K::MouseUp:
        release(e);
        break;
    case K::MouseMove:
        move(e);
        break;
    }
}

void WindowInput::press(const WindowEvent& e) {
    Input* in = input();
    if (!in || e.button != 1 || finger_down_) return;
    const Vector2 p = from_bottom(e.position);
    finger_down_ = true;
    in->queue_touch(0, TouchPhase::Began, p);
    // Shift counts only at the press, so letting go of it mid-drag doesn't lift the second finger.
    second_finger_ = e.shift;
    if (second_finger_) in->queue_touch(1, TouchPhase::Began, mirrored(p));
}

void WindowInput::release(const WindowEvent& e) {
    Input* in = input();
    if (!in || e.button != 1 || !finger_down_) return;
    const Vector2 p = from_bottom(e.position);
    in->queue_touch(0, TouchPhase::Ended, p);
    if (second_finger_) in->queue_touch(1, TouchPhase::Ended, mirrored(p));
    finger_down_ = false;
    second_finger_ = false;
}

void WindowInput::move(const WindowEvent& e) {
    Input* in = input();
    if (!in) return;
    const Vector2 p = from_bottom(e.position);
    // A drag comes first, so with the button held in the viewer the mouse moves the finger and not
    // the head.
    if (finger_down_) {
        in->queue_touch(0, TouchPhase::Moved, p);
        if (second_finger_) in->queue_touch(1, TouchPhase::Moved, mirrored(p));
        return;
    }
    if (in->viewer_active()) {
        // The gaze stays at the centre; the head follows the mouse.
        if (RenderSystem* r = RenderSystem::of(world_)) {
            r->turn_head(e.motion.x * head_degrees_per_pixel, e.motion.y * head_degrees_per_pixel);
        }
        return;
    }
    in->queue_pointer_move(p);
}

void WindowInput::set_paused(bool paused) {
    // When FocusLost and Minimized both arrive, the second one changes nothing.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // Keys and the finger held when focus went would otherwise stick.
        if (Input* in = input()) in->release_all();
        // With the finger cleared, a mouse release that still comes later is ignored by release().
        finger_down_ = false;
        second_finger_ = false;
    }
    world_.set_application_paused(paused);
}

// Reading clears the request, so it is reported once.
bool WindowInput::take_screenshot_request() {
    const bool r = screenshot_requested_;
    screenshot_requested_ = false;
    return r;
}

} // namespace ws
