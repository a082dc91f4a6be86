#pragma once
// UiNavigation: the menus by gamepad and keys. The D-pad (or the left
// stick, or the arrow keys) moves a focus from button to button, to the
// nearest one in that direction; A (or Return) clicks the focused button
// (the first press, with nothing focused, only shows the focus on the
// top-left button). B needs nothing here: it is
// the back key (engine/input/key_map.h). The focus shows as a frame round
// the button (an object "FocusFrame" of four edges, made when the focus
// moves). It is no pointer: nothing hovers, so no gaze dwell fills.
//
// Buttons it can focus: active, interactable and on top under their centre
// (a button a card covers, or one of a closed panel, is skipped). In a
// sport, where the D-pad and the arrows play, the buttons on the screen in its first
// second (the play panel's menu and pause buttons) are left out: the focus
// moves only among the buttons of a panel that opens over the play (the
// quit confirmation, the between-games card), and with none open the
// D-pad only plays.
//
// Add it to the world after Input and the EventSystem.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/ui/draw_list.h"

namespace ws {

class GameObject;
class World;

class UiNavigation : public System {
public:
    std::string_view system_name() const override { return "UiNavigation"; }
    static UiNavigation* of(World& world);

    void frame_begin(World& world) override;
    void on_scene_loaded(World& world, const std::string& scene_name) override;

    // The focused button (nullptr: none).
    GameObject* focused(World& world) const;

    // Frame-clock seconds after a sport's load in which its buttons on
    // screen count as play controls.
    static constexpr double kPlayControlsSeconds = 1.0;
    // The focus frame: canvas units outside the button, edge thickness, colour.
    static constexpr float kFrameMargin = 6.0f;
    static constexpr float kFrameEdge = 4.0f;
    static constexpr Color kFrameColor{1.0f, 0.93f, 0.35f, 1.0f};

private:
    struct Candidate {
        uint64_t id;
        Vector2 centre;
    };
    void gather(World& world);
    void move_focus(World& world, Vector2 direction);
    void set_focus(World& world, uint64_t id);

    std::vector<Candidate> candidates_;
    std::vector<CanvasEntry> entries_;
    std::vector<uint64_t> play_controls_;
    void frame(World& world, GameObject* around);

    uint64_t focus_ = 0;
    uint64_t frame_ = 0; // the focus frame's object
    double loaded_at_ = 0.0;
};

} // namespace ws
