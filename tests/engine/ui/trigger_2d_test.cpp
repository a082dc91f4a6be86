/*
 * Checks when overlapping 2D colliders raise enter, stay and exit. The colliders sit on interface
 * boxes, and pairs are compared during the world's fixed steps, so moving or switching an object
 * shows in the log only after the next one. Listeners on several objects write to one shared log,
 * which also fixes the order of delivery.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace wstest {
namespace {

class TriggerLog : public ws::Component {
public:
    explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
    std::string_view type_name() const override { return "TriggerLog"; }
    void on_trigger_enter_2d(ws::Collider2D& o) override { add("enter", o); }
    // Counted instead of logged, so that the log holds just the changes.
    void on_trigger_stay_2d(ws::Collider2D& o) override { ++stays; }
    void on_trigger_exit_2d(ws::Collider2D& o) override { add("exit", o); }
    int stays = 0;

private:
    // Writes receiver, event, other object and its tag, as in "Lane enter Note(Note)".
    void add(const char* what, ws::Collider2D& o) {
        log_->push_back(game_object().name() + " " + what + " " + o.game_object().name() + "(" +
                        o.game_object().tag() + ")");
    }
    std::vector<std::string>* log_;
};

class Trigger2DTest : public UiWorld {
protected:
    ws::GameObject& volume(const std::string& name, ws::Vector2 at, ws::Vector2 size, bool trigger) {
        ws::GameObject& o = box(name, at, size);
        // The collider's own size is left unset, so it covers the box's rectangle.
        o.add_component<ws::BoxCollider2D>().is_trigger = trigger;
        return o;
    }
    // Fixed steps are 0.02 s: one frame of 1/50 s runs exactly one.
    void fixed(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.step(0.02f);
    }
};

TEST_F(Trigger2DTest, AMovingRectangleEntersOnceStaysAndExitsOnce) {
    ws::GameObject& lane = volume("Lane", {0, 0}, {200, 100}, true);
    auto& lane_log = lane.add_component<TriggerLog>(&log);
    ws::GameObject& note = volume("Note", {300, 0}, {40, 40}, false);
    note.set_tag("Note");
    // Only Lane is a trigger, yet both sides are told, so the solid one listens too.
    note.add_component<TriggerLog>(&log);
    auto* rt = note.get_component<ws::RectTransform>();

    fixed();
    EXPECT_TRUE(log.empty());
    for (float x : {150.0f, 100.0f, 50.0f, 0.0f, -100.0f, -150.0f, -300.0f}) {
        rt->set_anchored_position({x, 0});
        fixed();
    }
    // Overlapping at x = 100, 50, 0, -100 (edges touching at +-120 do not).
    EXPECT_EQ(log, (std::vector<std::string>{"Lane enter Note(Note)", "Note enter Lane(Untagged)",
                                             "Lane exit Note(Note)", "Note exit Lane(Untagged)"}));
    // Of the four overlapping steps the first raises enter, which leaves three stays.
    EXPECT_EQ(lane_log.stays, 3);
    EXPECT_EQ(triggers->pair_count(), 0u);
}

TEST_F(Trigger2DTest, SwitchingAColliderOffLeavesWithoutExitAndOnAgainEntersAnew) {
    ws::GameObject& lane = volume("Lane", {0, 0}, {200, 100}, true);
    lane.add_component<TriggerLog>(&log);
    ws::GameObject& note = volume("Note", {0, 0}, {40, 40}, false);
    fixed();
    ASSERT_EQ(log.size(), 1u);
    note.set_active(false);
    // The pair is dropped silently, so switching the note back on counts as a new overlap and
    // enters again.
    fixed(2);
    EXPECT_EQ(log.size(), 1u);
    note.set_active(true);
    fixed();
    EXPECT_EQ(log, (std::vector<std::string>{"Lane enter Note(Untagged)", "Lane enter Note(Untagged)"}));
    // Destroying an overlapping object raises no exit either.
    world.destroy(&note);
    fixed(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Trigger2DTest, TwoSolidRectanglesRaiseNoTriggerEvents) {
    // The two overlap by 90 x 100 units all along, but neither is a trigger.
    volume("A", {0, 0}, {100, 100}, false).add_component<TriggerLog>(&log);
    volume("B", {10, 0}, {100, 100}, false).add_component<TriggerLog>(&log);
    fixed(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(Trigger2DTest, SizeAndOffsetOverrideTheRectangleInCanvasUnits) {
    input->set_screen_size(1600, 1200); // 2 pixels a unit
    ws::GameObject& a = volume("A", {0, 0}, {100, 100}, true);
    auto* col = a.get_component<ws::BoxCollider2D>();
    col->size = {10, 0};
    col->offset = {5, 0};
    // A size of 10 gives 20 pixels, and the zero height falls back to the box's 100 units, or 200
    // pixels. The offset moves the centre to 800 + 10, so x is 810 - 10 = 800.
    EXPECT_EQ(col->bounds(), (ws::Rect{800, 500, 20, 200}));
}

} // namespace
} // namespace wstest
