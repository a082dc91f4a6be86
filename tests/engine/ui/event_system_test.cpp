/*
 * Checks how taps, scripted clicks and gaze find their target in a canvas and which events that
 * target gets. Tests lay out boxes and buttons, queue touches or set a gaze, and then step the
 * world, since queued touches and gaze changes take effect in a step; click_object and raycast
 * answer at once. Results are read from the list of clicks, from event logs that carry the frame
 * number, or from a control's state. The last tests turn to the viewer, where the head's direction
 * is the gaze, and to the geometry that maps that direction to a point of the field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace wstest {
namespace {

// Positions given to box and button are offsets from the canvas centre, while touches and raycasts
// use screen points: offset {0, 0} is met at {400, 300}.
class EventSystemTest : public UiWorld {
protected:
    // A button with a counting listener.
    ws::Button& button(const std::string& name, ws::Vector2 at, ws::GameObject* parent = nullptr) {
        ws::GameObject& o = box(name, at, {160, 60}, parent);
        auto& b = o.add_component<ws::Button>();
        // The name is captured by value, because the listener runs long after the argument it was
        // passed as may be gone.
        b.add_listener("Test." + name, [this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ClickThroughANonBlockingGroupReachesNothing) {
    ws::GameObject& panel = box("Panel", {0, 0}, {400, 300});
    // The panel's own image is taken out of the raycast, so the button is the sole possible target
    // and the results depend on the group alone.
    panel.get_component<ws::Image>()->raycast_target = false;
    auto& group = panel.add_component<ws::CanvasGroup>();
    button("Btn_Go", {0, 0}, &panel);

    group.blocks_raycasts = false;
    ws::Log::clear_captured();
    EXPECT_FALSE(events->click_object(*world.find("Btn_Go")));
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(ws::Log::contains("click /Canvas/Panel/Btn_Go: nothing under its centre took the click"));
    // A real tap at the same place reaches nothing either.
    input->queue_touch(0, ws::TouchPhase::Began, {400, 300});
    input->queue_touch(0, ws::TouchPhase::Ended, {400, 300});
    // Two steps, because a press and a release queued together are handled in successive frames.
    step(2);
    EXPECT_TRUE(clicks.empty());

    group.blocks_raycasts = true;
    EXPECT_TRUE(events->click_object(*world.find("Btn_Go")));
    input->queue_touch(0, ws::TouchPhase::Began, {400, 300});
    input->queue_touch(0, ws::TouchPhase::Ended, {400, 300});
    step(2);
    // One entry comes from the scripted click and one from the tap: both routes obey the group's
    // setting.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Btn_Go", "Btn_Go"}));
}

TEST_F(EventSystemTest, ANonBlockingCoverLetsThePointerThroughToWhatLiesUnder) {
    button("Btn_Under", {0, 0});
    ws::GameObject& cover = box("Closing_Panel", {0, 0}, {800, 600}); // later sibling: on top
    auto& group = cover.add_component<ws::CanvasGroup>();
    // A scripted click is no shortcut to the listener: it is aimed at the object's centre and
    // refused when something else lies on top there.
    EXPECT_FALSE(events->click_object(*world.find("Btn_Under"))); // the cover takes it
    group.blocks_raycasts = false;
    EXPECT_TRUE(events->click_object(*world.find("Btn_Under")));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Btn_Under"}));
}

TEST_F(EventSystemTest, ANotInteractableAncestorGroupRefusesItsControls) {
    ws::GameObject& outer = world.create_object("Outer", &canvas_object->transform());
    outer.add_component<ws::RectTransform>().fill_parent();
    auto& group = outer.add_component<ws::CanvasGroup>();
    ws::GameObject& inner = world.create_object("Inner", &outer.transform());
    inner.add_component<ws::RectTransform>().fill_parent();
    // The group sits two levels up, Outer above Inner above Btn, so looking at the direct parent
    // alone would miss it.
    ws::Button& b = button("Btn", {0, 0}, &inner);

    group.interactable = false;
    EXPECT_FALSE(b.is_interactable());
    // No frame is stepped after the flag changes, so the state must follow the group at once and
    // not wait for an update.
    EXPECT_EQ(b.state(), ws::Selectable::State::Disabled);
    EXPECT_FALSE(events->click_object(*world.find("Btn")));
    EXPECT_TRUE(clicks.empty());
    group.interactable = true;
    EXPECT_TRUE(events->click_object(*world.find("Btn")));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, ClickingAnInactiveObjectWarns) {
    button("Btn", {0, 0});
    ws::GameObject& o = *world.find("Btn");
    o.set_active(false);
    ws::Log::clear_captured();
    EXPECT_FALSE(events->click_object(o));
    EXPECT_TRUE(ws::Log::contains("click /Canvas/Btn: the object is not active"));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, TheTopMostTargetTakesThePointer) {
    button("Btn_A", {0, 0});
    button("Btn_B", {40, 0}); // later sibling, overlapping A's right part
    ws::GameObject& front = world.create_object("Front");
    front.add_component<ws::Canvas>().sort_order = 1;
    box("Label", {-60, 0}, {40, 40}, &front);
    world.find("Label")->get_component<ws::Image>()->raycast_target = false;

    struct Case {
        ws::Vector2 at;
        const char* hit;
    };
    // Along x, Btn_A spans 320 to 480, Btn_B 360 to 520 and the label 320 to 380. So 330 lies in A
    // and the label, 430 in both buttons, and 340 again in A and the label. The last point is 200
    // units from the centre line, well outside all of them.
    const Case cases[] = {
        {{400 - 70, 300}, "Btn_A"},
        {{400 + 30, 300}, "Btn_B"},   // both under it: the later sibling
        {{400 - 60, 300}, "Btn_A"},   // the label on the canvas in front is no target
        {{400, 500}, nullptr},
    };
    for (const Case& c : cases) {
        ws::GameObject* hit = events->raycast(world, c.at);
        EXPECT_EQ(hit ? hit->name() : std::string("none"), c.hit ? c.hit : "none") << c.at.x << "," << c.at.y;
    }
    // The same point as in the third case: once the label is a target, its canvas with the higher
    // sort order wins over Btn_A.
    world.find("Label")->get_component<ws::Image>()->raycast_target = true;
    EXPECT_EQ(events->raycast(world, {400 - 60, 300})->name(), "Label");
}

TEST_F(EventSystemTest, PressGoesUpTheChainFromAChildLabel) {
    ws::Button& b = button("Btn", {0, 0});
    ws::GameObject& label = world.create_object("Text", &b.game_object().transform());
    label.add_component<ws::RectTransform>().fill_parent();
    label.add_component<ws::Text>().text = "Go";
    // The ray hits the label, which has no button of its own, so the Pressed state below shows
    // that the press was passed up to the parent.
    ASSERT_EQ(events->raycast(world, {400, 300}), &label);
    input->queue_touch(0, ws::TouchPhase::Began, {400, 300});
    step();
    EXPECT_EQ(b.state(), ws::Selectable::State::Pressed);
    // Released elsewhere: no click.
    input->queue_touch(0, ws::TouchPhase::Ended, {10, 10});
    step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(b.state(), ws::Selectable::State::Normal);
    EXPECT_EQ(events->touch_hovered(), nullptr); // the finger left
}

TEST_F(EventSystemTest, GazeMovingBetweenButtonsInOneFrameSendsExitThenEnter) {
    ws::GameObject& a = box("Btn_Tennis", {-150, 0}, {200, 100});
    ws::GameObject& b = box("Btn_Golf", {150, 0}, {200, 100});
    a.add_component<PointerLog>(&log);
    b.add_component<PointerLog>(&log);

    events->set_gaze_target(&a);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Btn_Tennis @1"}));
    step(3); // resting: nothing new
    EXPECT_EQ(log.size(), 1u);
    events->set_gaze_target(&b);
    step();
    // Frames 2 to 4 were the resting ones, so the move falls in frame 5. Exit comes before enter,
    // and no frame passes with both hovered or neither.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Btn_Tennis @1", "exit Btn_Tennis @5", "enter Btn_Golf @5"}));
    events->set_gaze_target(nullptr);
    step();
    EXPECT_EQ(log.back(), "exit Btn_Golf @6");
    EXPECT_EQ(events->gaze_hovered(), nullptr);
}

TEST_F(EventSystemTest, ViewerGazeSitsAtTheScreenCentre) {
    box("Btn_Centre", {0, 0}, {100, 100}).add_component<PointerLog>(&log);
    box("Btn_Side", {300, 0}, {100, 100}).add_component<PointerLog>(&log);
    events->set_gaze_enabled(true);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Btn_Centre @1"}));
    // A script's gaze target overrides the centre until cleared.
    events->set_gaze_target(world.find("Btn_Side"));
    step();
    // Clearing hands the gaze back to the screen centre, so Btn_Centre is entered again in the
    // same frame in which Btn_Side is left.
    events->clear_gaze_target();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Btn_Centre @1", "exit Btn_Centre @2", "enter Btn_Side @2",
                                             "exit Btn_Side @3", "enter Btn_Centre @3"}));
}

TEST_F(EventSystemTest, ATapSendsTheWholeSequenceAndTheClickOnlyOnTheSameTarget) {
    box("Btn", {0, 0}, {100, 100}).add_component<PointerLog>(&log);
    input->queue_touch(0, ws::TouchPhase::Began, {400, 300});
    input->queue_touch(0, ws::TouchPhase::Ended, {400, 300});
    step(2);
    // A finger hovers only while it touches: enter arrives with the press, and exit follows the
    // click in the frame of the release.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Btn @1", "down Btn @1", "up Btn @2", "click Btn @2", "exit Btn @2"}));
    // The script's click is routed the same way, at once.
    log.clear();
    // No step follows, so all five events carry the current frame, 2, where the tap spread them
    // over two.
    EXPECT_TRUE(events->click_object(*world.find("Btn")));
    EXPECT_EQ(log, (std::vector<std::string>{"enter Btn @2", "down Btn @2", "up Btn @2", "click Btn @2", "exit Btn @2"}));
}


// A head that a test turns by hand, as a phone or headset would report it.
class HandHead : public ws::System, public ws::ViewerHeadSource {
public:
    std::string_view system_name() const override { return "HandHead"; }
    ws::ViewerHead poll_viewer_head() override {
        ++polls;
        return head;
    }
    ws::ViewerHead head;
    int polls = 0;
};

// In a viewer the canvases stand round the player and the head's line of
// sight is the gaze: turning the head moves it from one control to the next.
TEST_F(EventSystemTest, InAViewerTheHeadsLineOfSightIsTheGaze) {
    HandHead& head = world.add_system<HandHead>();
    input->set_screen_size(1280, 720);
    input->set_viewer_active(true);
    events->set_gaze_enabled(true);
    scaler->match_width_or_height = 0.0f;
    box("Btn_Centre", {0, 0}, {100, 100}).add_component<PointerLog>(&log);
    box("Btn_Right", {250, 0}, {100, 100}).add_component<PointerLog>(&log);
    box("Btn_Low", {0, -200}, {100, 100}).add_component<PointerLog>(&log);
    head.head = {20.0f, 0.0f}; // the scene opens with the head turned
    // Called after the head is turned, because loading is the moment that fixes where the canvas
    // stands. With the yaw at 20 then, the canvas centre lies at 20 and not at 0.
    events->on_scene_loaded(world, "Test");
    step();
    EXPECT_EQ(head.polls, 1) << "asked once a frame";
    // The canvas stands where the head faced: its centre is seen.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Btn_Centre @1"}));
    EXPECT_FLOAT_EQ(events->viewer_placement().centre.yaw, 20.0f);
    const ws::ViewerPlacement& p = events->viewer_placement();
    // With the match at 0 the canvas is 800 units wide across the whole field, so field.x / 800 is
    // one unit in field pixels, and degrees() turns that into an angle. Btn_Right is 250 units off
    // centre, so the head turns by 250 such steps; the button's half width of 50 units leaves room
    // for rounding.
    const float degrees_per_unit = p.degrees(p.field.x / 800.0f); // the canvas follows the width
    head.head = {20.0f + 250.0f * degrees_per_unit, 0.0f};
    step();
    EXPECT_EQ(events->gaze_hovered(), world.find("Btn_Right"));
    // A press is the viewer's trigger: it acts under the reticle, wherever
    // it lands on the glass.
    log.clear();
    // The touch lands near a corner of the 1280 by 720 screen, far from Btn_Right, so a click
    // there can come only from the gaze.
    input->queue_touch(0, ws::TouchPhase::Began, {10, 700});
    input->queue_touch(0, ws::TouchPhase::Ended, {10, 700});
    step(2);
    // The click belongs to the frame of the release, which is the last one stepped, so the current
    // frame count gives its suffix.
    EXPECT_NE(std::find(log.begin(), log.end(), "click Btn_Right @" + std::to_string(world.time().frame_count)), log.end());
    // Positive pitch looks down, which is why a button at -200 is reached with +200 units.
    head.head = {20.0f, 200.0f * degrees_per_unit}; // looking down
    step();
    EXPECT_EQ(events->gaze_hovered(), world.find("Btn_Low"));
    // Yaw 200 is 180 degrees from the canvas centre at 20.
    head.head = {200.0f, 0.0f}; // behind the player: nothing
    step();
    EXPECT_EQ(events->gaze_hovered(), nullptr);
}

TEST(ViewerSpace, TheGazeMeetsTheFieldWhereTheSurfaceStands) {
    const ws::Vector2 screen{1920, 1080};
    for (const ws::ViewerSurface surface : {ws::ViewerSurface::Panel, ws::ViewerSurface::Band}) {
        const ws::ViewerPlacement p = ws::viewer_placement(screen, surface, {-30.0f, 12.0f});
        EXPECT_EQ(p.centre.pitch, surface == ws::ViewerSurface::Band ? 0.0f : 12.0f) << "a band stands on the horizon";
        // One field pixel is one eye pixel at the centre of view.
        EXPECT_NEAR(1.0f / p.degrees_per_pixel, 540.0f / std::tan(30.0f * ws::kDeg2Rad) * ws::kDeg2Rad, 1e-3f);
        for (const ws::Vector2 q : {p.field * 0.5f, ws::Vector2{10, 20}, ws::Vector2{p.field.x - 5, p.field.y * 0.8f}}) {
            // The head that looks at the field point's place sees that point.
            const ws::Vector3 d = p.to_world(q).normalized();
            EXPECT_NEAR(p.to_world(q).magnitude(), ws::kViewerDistance, 1e-4f);
            // The inverse of the placement: yaw is measured from +z toward +x, and pitch is
            // negated because looking up, with y positive, is a negative pitch.
            const ws::ViewerHead look{std::atan2(d.x, d.z) * ws::kRad2Deg, -std::asin(d.y) * ws::kRad2Deg};
            ws::Vector2 seen;
            ASSERT_TRUE(p.gaze_point(look, seen));
            EXPECT_NEAR(seen.x, q.x, 0.05f);
            EXPECT_NEAR(seen.y, q.y, 0.05f);
        }
        ws::Vector2 seen;
        // The placement was centred on yaw -30, so yaw 150 is exactly opposite. The call must
        // report a miss there and not a mirrored point.
        EXPECT_FALSE(p.gaze_point({150.0f, 0.0f}, seen)) << "facing away";
    }
    EXPECT_TRUE(ws::covers_field({0, 0, 1152, 648}, {1152, 648}));
    // This one has the full height but starts at 58 and ends at 1094, which leaves a strip of 58
    // uncovered on both sides.
    EXPECT_FALSE(ws::covers_field({58, 0, 1036, 648}, {1152, 648}));
}

} // namespace
} // namespace wstest
