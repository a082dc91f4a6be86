#pragma once
// TimeScale: the one pause of a sport scene. Play stops through the scene's
// time scale while anything holds it:
//
//   - the Pause button (OffClickTime pauses on the frame it is pressed,
//     OnClickTime resumes);
//   - a panel that covers play while its animator's "IsOpen" is set (the
//     quit confirmation and the "next" panel of every sport, which PanelTrio
//     registers, and any end or result card a sport registers itself);
//   - the advertisement card of the platform's service.
//
// Game time then stands still, so every sport clock, ball, note, runner,
// physics step, timed sequence and the activity meter wait. The panels
// themselves, their animations and their countdowns run on the frame clock.
// The hold is looked at again after every frame's updates and sequences
// (late_update), so a panel opened anywhere in a frame pauses from that
// frame on, and the frame it closes in is the last that stands still:
// nothing is skipped and nothing replayed.
//
// The time scale is written only when the hold changes, or to keep it at 0
// while held; a scene that sets the time scale itself while nothing holds
// keeps its value.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

namespace ws {
class Animator;
class GameObject;
class World;
} // namespace ws

class TimeScale : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "TimeScale"; }

    // The scene's pause, or nullptr in a scene without one.
    static TimeScale* of(const ws::World& world);

    void awake() override;
    void late_update() override;
    // A scene left while paused does not leave the next one frozen.
    void on_destroy() override;

    void OnClickTime();  // the button's pause lifted; play resumes unless something else holds it
    void OffClickTime(); // the button's pause, on this frame
    void AgainDislpay(); // closes the panel at "/Canvas/Panel_Next"

    // A panel (with an animator) whose "IsOpen" holds play while set.
    void pause_while_open(const ws::GameObject* panel);

    bool paused_by_button() const { return button_; }
    // Whether play is held now, for any reason.
    bool holding() const;
    // Looks at the holds and sets the time scale (also done every frame).
    void apply();
    // The same for the scene's pause, if it has one: called where a panel
    // opens or closes, so the pause acts at once, also for a press handled
    // outside the frame's updates.
    static void apply_in(const ws::World& world);

private:
    bool panel_open() const;

    bool button_ = false;
    bool applied_ = false; // the hold as last written to the time scale
    std::vector<ws::WeakRef<ws::Animator>> panels_;
};
