#pragma once
// WindowInput: what the window's events mean to the game.
//   - The left mouse button is the first finger: pressed, dragged and
//     released it begins, moves and ends touch 0 (y from the bottom).
//     Shift held while pressing adds a second finger (touch 1) at the point
//     mirrored through the screen's centre, which follows the mouse
//     mirrored, for two-finger gestures.
//   - Hovering moves the pointer the event system follows.
//   - Keys go to the engine under their names; Escape is the back key.
//   - F12 asks for a screenshot (F11, fullscreen, is Input's).
//   - Losing focus or minimising pauses the app; focus back or restoring
//     resumes it. Closing the window quits.
//   - In the viewer the mouse turns the head instead of hovering.

#include <string>

#include "engine/render/window.h"

namespace ws {

class World;
class Input;

class WindowInput {
public:
    explicit WindowInput(World& world) : world_(world) {}

    // The window's drawable size, for flipping y and mirroring.
    void set_screen_size(int width, int height);
    void handle(const WindowEvent& event);

    // Degrees the head turns per pixel of mouse motion in the viewer.
    float head_degrees_per_pixel = 0.25f;

    // F12 was pressed since the last call.
    bool take_screenshot_request();
    // The window is paused (unfocused or minimised): the frame loop waits.
    bool paused() const { return paused_; }

private:
    Input* input() const;
    Vector2 from_bottom(Vector2 top_left_position) const;
    Vector2 mirrored(Vector2 bottom_left_position) const;
    void press(const WindowEvent& e);
    void release(const WindowEvent& e);
    void move(const WindowEvent& e);
    void set_paused(bool paused);

    World& world_;
    int width_ = 1280;
    int height_ = 720;
    bool finger_down_ = false;
    bool second_finger_ = false;
    bool paused_ = false;
    bool screenshot_requested_ = false;
};

} // namespace ws
