#include "src/kit/watch_overlay.h"

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/Reflow.h"
#include "src/kit/ui_builders.h"

namespace kit {

namespace {
constexpr ws::Color kOverlayBack{0, 0, 0, 0.7f};
constexpr ws::Color kOverlayText{0.85f, 1.0f, 0.85f, 1};
constexpr ws::Color kOverlayHeading{1.0f, 0.85f, 0.4f, 1};
// The scoreboards of the sports reach 174 reference pixels down from the top;
// on a tall screen the activity block under them reaches 272.
constexpr float kOverlayTop = 250.0f;
constexpr float kPortraitOverlayTop = 278.0f;
constexpr float kHeading = 24.0f; // the panel's heading line
constexpr float kStatHeight = 176.0f + kHeading; // nine status lines under it
constexpr float kWidth = 270.0f;                  // clear of the far play in portrait
constexpr float kRateWidth = 200.0f;              // clear of the activity block in portrait
} // namespace

Watch_Controller& watch_controller_with_overlay(ws::World& world, ws::GameObject& canvas) {
    Watch_Controller& wc = world.create_object("Watch_Controller").add_component<Watch_Controller>();
    watch_overlay(canvas, wc);
    return wc;
}

void watch_overlay(ws::GameObject& canvas, Watch_Controller& wc) {

    // Status and values: a dark strip down the left edge, under the sports'
    // scoreboards (kOverlayTop), so it hides none of their figures.
    ws::GameObject& stat = ui::rect(canvas, "TxtStat", ui::anchored({0, 1}, 12, -kOverlayTop, kWidth, kStatHeight));
    // On a tall screen the play fills the middle and the foot: the overlays
    // go under the top row at the left edge, over the sports' far backdrop
    // (the sky, the ring's dark, the lane's masking).
    ui::portrait(stat, ui::anchored({0, 1}, 12, -kPortraitOverlayTop, kWidth, kStatHeight));
    ui::image(stat, "Back", ui::fill(), kOverlayBack);
    // What the marks mean, for the tester reading the panel.
    ui::label(stat, "Heading", "Watch link: [O] seen  [X] not yet", ui::anchored({0, 1}, 8, -4, kWidth - 16, kHeading - 4), 16,
              kOverlayHeading, ws::TextAnchor::MiddleLeft)
        .bold = true;
    ws::Text& status = ui::label(stat, "txtsON", "", ui::anchored({0, 1}, 8, -4 - kHeading, 130, 172), 16,
                                 kOverlayText, ws::TextAnchor::UpperLeft);
    ws::Text& values = ui::label(stat, "txtsXY", "", ui::anchored({0, 1}, 140, -4 - kHeading, 126, 172), 16,
                                 kOverlayText, ws::TextAnchor::UpperLeft);
    status.raycast_target = values.raycast_target = false;
    stat.set_active(false);
    wc.TxtStatO = &stat;
    wc.txtsON = &status;
    wc.txtsXY = &values;

    ws::GameObject& rate = ui::rect(canvas, "TxtFps", ui::anchored({0, 1}, 12, -kOverlayTop - kStatHeight - 7, kWidth, 32));
    // On a tall screen above the status, left of the activity block: under
    // it the play begins (a golfer's head, the far lanes).
    ui::portrait(rate, ui::anchored({0, 1}, 12, -kPortraitOverlayTop + 38, kRateWidth, 32));
    ui::image(rate, "Back", ui::fill(), kOverlayBack);
    ws::Text& fps = ui::label(rate, "txtFPS", "", ui::fill(4), 20, kOverlayText, ws::TextAnchor::MiddleLeft);
    fps.raycast_target = false;
    rate.set_active(false);
    wc.TxtFpsO = &rate;
    wc.txtFPS = &fps;
}

namespace {

// Ends the viewer's forced watch control with the scene that forced it, so
// a later scene that does not force it (running, which has no watch in its
// viewer play) starts under the control the player had chosen.
class ViewerWatchControl : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "ViewerWatchControl"; }
    bool before = false;
    void on_destroy() override { Watch_Controller::WatchC = before; }
};

} // namespace

void force_watch_control_in_viewer(ws::World& world) {
    const ws::Input* input = world.system<ws::Input>();
    if (!input || !input->viewer_active()) return;
    if (!world.find_object_of_type<ViewerWatchControl>()) {
        world.create_object("ViewerWatchControl").add_component<ViewerWatchControl>().before = Watch_Controller::WatchC;
    }
    Watch_Controller::WatchC = true; // no touch inside the viewer
}

} // namespace kit
