#pragma once
// EventSystem: routes the pointer to the canvas. Two pointers are followed:
// the touch pointer (the first touch, or the hovering mouse; in a viewer a
// touch acts at the gaze, as a viewer's trigger does) and the gaze
// pointer (in a viewer the head's line of sight on the canvases standing in
// the world, see viewer_space.h; the screen centre when gaze is on outside
// a viewer; or an object named by a script). Each frame, after Input, each pointer is cast onto the top-most
// raycast target under it (see draw_list.h for the order); a canvas group
// that does not block raycasts lets the pointer through to what lies under.
// Enter and exit go to the objects of the hovered chain (the hit graphic and
// its parents) that the pointer entered or left, exits first; a press goes
// to the first receiver up the chain, the click to the pressed receiver
// when the touch ends on it. A lifted touch leaves everything it was over.
//
// Add it to the world after Input.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/pointer.h"
#include "engine/ui/viewer_space.h"

namespace ws {

class World;
class GameObject;

class EventSystem : public System {
public:
    EventSystem();
    std::string_view system_name() const override { return "EventSystem"; }
    static EventSystem* of(World& world);

    void frame_begin(World& world) override;
    void on_scene_loaded(World& world, const std::string& scene_name) override;

    // The top-most raycast target under a screen point (pixels, y up).
    GameObject* raycast(World& world, Vector2 screen_point) const;

    // A whole click at the centre of the object's rectangle, at once: enter,
    // down, up, click, exit, routed as a touch would be. True when a click
    // receiver took it (a control that is not interactable does not). An
    // inactive object, or one not on a canvas, logs a warning and is false.
    bool click_object(GameObject& object);

    // The gaze pointer rests on that object's centre from the next frame on;
    // nullptr: it rests on nothing. Overrides the viewer's centre gaze.
    void set_gaze_target(GameObject* object);
    // Back to the viewer's own gaze (the screen centre while enabled).
    void clear_gaze_target();
    // How far a dwell under the gaze has filled (0..1): the gaze click's own,
    // or one a game control fills (set after the event system's frame
    // start); the viewer's reticle draws it as a ring.
    void set_gaze_progress(float progress) { gaze_progress_ = progress; }
    float gaze_progress() const { return gaze_progress_; }
    // The gaze pointer follows the head in a viewer (the screen centre
    // outside one).
    void set_gaze_enabled(bool enabled) { gaze_enabled_ = enabled; }
    bool gaze_enabled() const { return gaze_enabled_; }

    // In a viewer: where this scene's canvases stand, and the head's turn
    // this frame (asked of the world's ViewerHeadSource at the frame's start).
    // A scene's canvases are centred where the head faced as it opened.
    const ViewerPlacement& viewer_placement() const { return placement_; }
    ViewerHead viewer_head() const { return head_; }

    // The deepest object each pointer is over (nullptr: none).
    GameObject* touch_hovered() const { return deepest(touch_); }
    GameObject* gaze_hovered() const { return deepest(gaze_); }

    // Pixels a press must move before it becomes a drag (and no click).
    float drag_threshold = 10.0f;
    // In a viewer a control is clicked by resting the gaze on it this long
    // (frame clock); the reticle's ring shows the rest filling. A control
    // that fills a dwell of its own opts out (Selectable::gaze_click). A
    // control that came under a still gaze (a panel opened there, the scene
    // began with the head on it) waits until the gaze leaves and comes back,
    // so nothing is chosen that the player did not look at.
    float gaze_click_seconds = 2.0f;

private:
    // Room in each hovered chain for objects this deep in a canvas, so a
    // pointer that first reaches a deeper control does not grow its lists.
    static constexpr size_t kChainDepth = 32;

    struct PointerState {
        PointerSource source = PointerSource::Touch;
        std::vector<uint64_t> hovered; // hit object first, then its parents
        std::vector<uint64_t> before;  // the last chain, while a move is told
        bool pressed = false;
        bool dragging = false;
        bool click_eligible = false;
        uint64_t down_target = 0;
        uint64_t click_target = 0;
        uint64_t drag_target = 0;
        Vector2 press_position;
        Vector2 last_position;
        bool located = false; // last_position is where the pointer was last frame
    };

    // Both pointers as at the start, their chains with room reserved.
    void reset_pointers();
        void update_touch(World& world);
    void update_gaze(World& world);
    // Where a screen point of the touch pointer lies on the canvas.
    Vector2 canvas_point(Vector2 screen_point) const;
    // Takes the head's turn and places the scene's canvases when it opens.
    void follow_head(World& world);
    void hover(World& world, PointerState& p, std::optional<Vector2> position);
    // `moved`: the pointer went there this frame (PointerEvent::moved).
    void hover(World& world, PointerState& p, std::optional<Vector2> position, bool moved);
    void dwell_click(World& world);
    void press(World& world, PointerState& p, Vector2 position);
    void move(World& world, PointerState& p, Vector2 position);
    // Returns whether a click receiver took the click.
    bool release(World& world, PointerState& p, Vector2 position, bool canceled);
    GameObject* deepest(const PointerState& p) const;
    PointerEvent event_for(const PointerState& p, Vector2 position) const;

    World* world_ = nullptr;
    mutable std::vector<CanvasEntry> entries_; // the raycast's walk, kept for its storage
    PointerState touch_;
    PointerState gaze_;
    bool touch_lifted_ = false; // the touch ended; hover resumes when the pointer moves
    Vector2 lift_position_;
    float gaze_progress_ = 0.0f;
    uint64_t dwell_target_ = 0; // the click receiver the gaze rests on
    bool dwell_armed_ = false;  // the gaze came to it (it did not come under the gaze)
    bool gaze_moved_ = false;   // the gaze moved this frame
    ViewerHead last_head_;
    uint64_t last_gaze_target_ = 0;
    float dwell_seconds_ = 0.0f;
    bool dwell_fired_ = false;
    bool gaze_enabled_ = false;
    bool viewer_ = false;
    ViewerHead head_;
    ViewerPlacement placement_;
    bool place_canvases_ = true; // the scene opened: centre its canvases on the head
    bool gaze_override_ = false;
    uint64_t gaze_target_ = 0;
};

} // namespace ws
