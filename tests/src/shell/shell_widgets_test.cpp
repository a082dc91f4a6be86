// The small interface widgets and the palette text.

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/shell/DropdownContentsCount.h"
#include "src/shell/Fade.h"
#include "src/shell/FadeScreen.h"
#include "src/shell/Lifetime.h"
#include "src/shell/PaletteApply.h"
#include "src/shell/ScrollContanetsCount.h"
#include "src/shell/SliderValueReciver.h"
#include "src/shell/SliderValueSender.h"
#include "src/kit/SoundFX.h"
#include "src/shell/ToggleSender.h"
#include "src/shell/ToggleSender1.h"
#include "src/shell/ToggleValue.h"
#include "src/shell/rotate.h"
#include "src/kit/ui_builders.h"
#include "tests/src/shell/shell_fixture.h"

namespace {

using shelltest::ShellWorld;
namespace ui = kit::ui;

// Builds a scene from the test's lambda, loads it and runs its start.
class WidgetTest : public ::testing::Test {
protected:
    // Some tests call this in a loop, so a later "Widgets" has to replace the earlier one. The
    // builder is captured by value because the scene table keeps it after this function's argument
    // is gone.
    void scene(std::function<void(ws::World&, ws::GameObject& canvas)> build) {
        w.world().scenes().add("Widgets", [build](ws::World& world) { build(world, ui::canvas(world)); });
        ASSERT_TRUE(w.load("Widgets"));
        w.step(1);
    }
    ShellWorld w;
};

TEST(PaletteText, ColoursAreWrittenWithThreeDecimals) {
    EXPECT_EQ(PaletteApply::rgba_text({0.2f, 0.4f, 1.0f, 1.0f}), "RGBA(0.200, 0.400, 1.000, 1.000)");
    // Shows the rounding: 0.9996 becomes 1.000, and 0.0625, an exact tie, goes up to 0.063. A
    // formatter that rounds ties to even, as glibc's printf does, would write 0.062, so changing
    // the formatter can break this.
    EXPECT_EQ(PaletteApply::rgba_text({0.0f, 0.0625f, 0.9996f, 0.0f}), "RGBA(0.000, 0.063, 1.000, 0.000)");
}

struct ScrollCase {
    bool horizontal;
    bool vertical;
    // The content's expected size and position after its start, not its starting values.
    ws::Vector2 size;
    ws::Vector3 position;
};

TEST_F(WidgetTest, ScrollContentIsSizedAlongTheWayTheViewScrolls) {
    // Along the scrolling direction the size is n cells plus n + 1 gaps, as there is a gap at both
    // ends too; across it, the size is a single cell. A horizontal view changes x and keeps y at
    // 300, while a vertical one moves the content to the origin.
    const ScrollCase cases[] = {
        {true, false, {560, 80}, {1000, 300, 0}}, // 5 x 100 + 6 x 10
        {false, true, {100, 460}, {0, 0, 0}},     // 5 x 80 + 6 x 10
        {true, true, {560, 80}, {1000, 300, 0}},  // horizontal first
        {false, false, {123, 45}, {0, 300, 0}},   // neither: left alone
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical);
        ScrollContanetsCount* counter = nullptr;
        scene([&](ws::World&, ws::GameObject& canvas) {
            ws::GameObject& view = ui::rect(canvas, "View", ui::centered(0, 0, 600, 300));
            ws::ScrollRect& scroll = view.add_component<ws::ScrollRect>();
            scroll.horizontal = c.horizontal;
            scroll.vertical = c.vertical;
            // An odd size that no formula here yields, so the case that scrolls neither way can
            // show that it was left alone.
            ws::GameObject& content = ui::rect(view, "Content", ui::centered(0, 0, 123, 45));
            ws::GridLayoutGroup& grid = content.add_component<ws::GridLayoutGroup>();
            grid.cell_size = {100, 80};
            grid.spacing = {10, 10};
            counter = &content.add_component<ScrollContanetsCount>();
            counter->ScrollView = &view;
            counter->contentsCount = 5;
            // The nonzero y tells the cases apart: it survives in the horizontal ones and is reset
            // in the vertical one.
            content.transform().set_position({0, 300, 0});
        });
        ws::RectTransform* r = w.component<ws::RectTransform>("/Canvas/View/Content");
        EXPECT_EQ(r->size(), c.size);
        EXPECT_EQ(w.find("/Canvas/View/Content")->transform().position(), c.position);
    }
}

TEST_F(WidgetTest, AListOfNoItemsCollapses_AndOfThreeHoldsThree) {
    for (const int count : {0, 3}) {
        scene([count](ws::World&, ws::GameObject& canvas) {
            ws::GameObject& item = ui::rect(canvas, "Item", ui::centered(0, 0, 200, 40));
            ws::GameObject& list = ui::rect(canvas, "List", ui::centered(0, 0, 300, 500));
            DropdownContentsCount& d = list.add_component<DropdownContentsCount>();
            d.item = &item;
            d.itemCount = count;
        });
        // The height is the count times the item's 40, with no gaps: 0 for none, 120 for three.
        // The starting 500 is dropped, and the width of 300 is kept.
        EXPECT_EQ(w.component<ws::RectTransform>("/Canvas/List")->size(), (ws::Vector2{300, 40.0f * count}));
    }
}

TEST_F(WidgetTest, SoundFXPlaysFromAShortLivedObjectUnlessSilenced) {
    // The clip's length bounds the life of the object that plays it: 0.25 s of sound, and the
    // object is gone by the check after a further 0.4 s.
    const auto clip = ws::AudioClip::silence("Tick", 0.25f);
    SoundFX* fx = nullptr;
    scene([&](ws::World&, ws::GameObject& canvas) {
        fx = &ui::rect(canvas, "Btn", ui::centered(0, 0, 100, 50)).add_component<SoundFX>();
        fx->soundFX = clip;
    });
    const ws::NullAudioBackend* audio = ws::AudioSystem::of(w.world())->recording();
    ASSERT_NE(audio, nullptr);

    // The flag reads backwards: true silences the click, so neither a sound nor an object appears;
    // false lets it play.
    fx->enable = true;
    fx->OnClick();
    w.step(1);
    EXPECT_EQ(audio->count("Tick"), 0u);
    EXPECT_EQ(w.find(SoundFX::kObjectName), nullptr);

    fx->enable = false;
    fx->OnClick();
    // OnClick creates the object right away, before another frame runs.
    ASSERT_NE(w.find(SoundFX::kObjectName), nullptr);
    EXPECT_EQ(w.find(SoundFX::kObjectName)->transform().position(), ws::Vector3::zero());
    w.step(1);
    EXPECT_EQ(audio->count("Tick"), 1u);
    EXPECT_FLOAT_EQ(audio->last("Tick")->volume, 1.0f);
    w.run_for(0.4);
    EXPECT_EQ(w.find(SoundFX::kObjectName), nullptr);
}

TEST_F(WidgetTest, ToggleWidgetsFollowTheirToggle) {
    scene([](ws::World&, ws::GameObject& canvas) {
        ws::GameObject& t = ui::rect(canvas, "Toggle", ui::centered(0, 0, 100, 50));
        t.add_component<ws::Toggle>().set_is_on(true);
        ToggleSender& s = t.add_component<ToggleSender>();
        s.ToggleText = &ui::label(canvas, "Label", "", ui::centered(0, 100, 200, 50));
        s.ToggleOn = "On";
        s.ToggleOff = "Off";

        ws::GameObject& faded = ui::rect(canvas, "Faded", ui::centered(0, -100, 100, 50));
        // Starts fully visible, so that the later fade in can begin from zero only if
        // ToggleSender1 hid it.
        faded.add_component<ws::CanvasGroup>().alpha = 1.0f;
        ws::GameObject& t1 = ui::rect(canvas, "Toggle1", ui::centered(200, 0, 100, 50));
        t1.add_component<ws::Toggle>().set_is_on(true);
        ToggleSender1& s1 = t1.add_component<ToggleSender1>();
        s1.Button = &faded;
        s1.ToggleText = &ui::label(canvas, "Label1", "", ui::centered(200, 100, 200, 50));
        s1.ToggleOn = "Shown";
        s1.ToggleOff = "Hidden";

        // Set on, against the off state that ToggleSender1 gives the toggle at start; ending up
        // false shows that ToggleValue copies the toggle and does not keep its own value.
        t1.add_component<ToggleValue>().ToggleBool = true;
    });
    EXPECT_EQ(w.label("/Canvas/Label"), "On");
    w.component<ws::Toggle>("/Canvas/Toggle")->set_is_on(false);
    w.step(1);
    EXPECT_EQ(w.label("/Canvas/Label"), "Off");

    // ToggleSender1 switched its toggle off at start; the button is hidden.
    EXPECT_FALSE(w.component<ws::Toggle>("/Canvas/Toggle1")->is_on());
    EXPECT_EQ(w.label("/Canvas/Label1"), "Hidden");
    EXPECT_FALSE(w.component<ToggleValue>("/Canvas/Toggle1")->ToggleBool);

    // On: the button fades in over about ten frames.
    ws::CanvasGroup& group = *w.component<ws::CanvasGroup>("/Canvas/Faded");
    w.component<ws::Toggle>("/Canvas/Toggle1")->set_is_on(true);
    w.step(1);
    EXPECT_EQ(w.label("/Canvas/Label1"), "Shown");
    w.step(5);
    // Six frames after switching on, the fade is near 0.6 at about a tenth a frame. The wide band
    // checks that it is gradual without fixing the exact frame count.
    EXPECT_GT(group.alpha, 0.2f);
    EXPECT_LT(group.alpha, 0.8f);
    w.step(6);
    // Bounds and not equality, here and at zero below, since repeated float steps need not land
    // exactly on the end value.
    EXPECT_GE(group.alpha, 1.0f);
    w.component<ws::Toggle>("/Canvas/Toggle1")->set_is_on(false);
    w.step(13);
    EXPECT_LE(group.alpha, 0.0f);
}

TEST_F(WidgetTest, SlidersMirrorEachOtherAndTheirLabels) {
    scene([](ws::World&, ws::GameObject& canvas) {
        ws::GameObject& a = ui::rect(canvas, "A", ui::centered(0, 0, 300, 40));
        a.add_component<ws::Slider>().set_range(0, 100);
        ws::GameObject& b = ui::rect(canvas, "B", ui::centered(0, 100, 300, 40));
        b.add_component<ws::Slider>().set_range(0, 100);
        // The values flow one way here: A drives B through the receiver, and B writes its own
        // value to the label through the sender.
        b.add_component<SliderValueReciver>().SliderController = &a;
        ws::Text& value = ui::label(canvas, "Value", "", ui::centered(0, 200, 100, 40));
        b.add_component<SliderValueSender>().SliderValueTarget = &value.game_object();
    });
    w.component<ws::Slider>("/Canvas/A")->set_value(42.7f);
    // Two hops, from A to B and from B to the label; two frames leave time for both in whichever
    // order the components update.
    w.step(2);
    EXPECT_FLOAT_EQ(w.component<ws::Slider>("/Canvas/B")->value(), 42.7f);
    // The label drops the decimals and does not round: 42.7 gives 42, not 43.
    EXPECT_EQ(w.label("/Canvas/Value"), "42");
}

TEST_F(WidgetTest, FadeBlinksBetweenZeroAndOne_FadeScreenFadesOneWay) {
    scene([](ws::World&, ws::GameObject& canvas) {
        ws::GameObject& blink = ui::rect(canvas, "Blink", ui::fill());
        blink.add_component<ws::CanvasGroup>();
        blink.add_component<Fade>().Step = 0.25f;
        ws::GameObject& screen = ui::rect(canvas, "Screen", ui::fill());
        screen.add_component<ws::CanvasGroup>();
        FadeScreen& f = screen.add_component<FadeScreen>();
        f.FadeIn = true;
        f.Step = 0.25f;
    });
    // After the first frame (0.25): 0.5, 0.75, 1, then back down.
    std::vector<float> blink;
    // Three frames up and four down, enough to see the turn at one and the arrival at zero.
    for (int i = 0; i < 7; ++i) {
        w.step(1);
        blink.push_back(w.component<ws::CanvasGroup>("/Canvas/Blink")->alpha);
    }
    // Exact comparison works because multiples of 0.25 are exact in binary; a step such as 0.1
    // would need a tolerance.
    EXPECT_EQ(blink, (std::vector<float>{0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    // Eight frames have run by now, counting the one in scene(). At 0.25 each that would make 2,
    // so the fade stopped at one and did not turn back as the blink does.
    EXPECT_FLOAT_EQ(w.component<ws::CanvasGroup>("/Canvas/Screen")->alpha, 1.0f);
}

TEST_F(WidgetTest, ALifetimeEndsItsObject_APickUpGoesWhenThePlayerTouchesIt) {
    scene([](ws::World& world, ws::GameObject&) {
        world.create_object("Spark").add_component<Lifetime>().lifetime = 0.5f;
        ws::GameObject& coin = world.create_object("Coin");
        coin.add_component<rotate>().speed = 90.0f;
        world.create_object("Rock").add_component<ws::BoxCollider>();
        ws::GameObject& runner = world.create_object("Runner");
        // The pick-up goes by this tag, not by the object's name, which is why the runner is
        // called something else.
        runner.set_tag("Player");
        runner.add_component<ws::BoxCollider>();
    });
    w.run_for(0.4);
    EXPECT_NE(w.find("Spark"), nullptr);
    w.run_for(0.2);
    EXPECT_EQ(w.find("Spark"), nullptr);

    rotate& coin = *w.component<rotate>("Coin");
    // The tolerance takes in the frame that scene() ran before the 0.6 s.
    EXPECT_NEAR(w.find("Coin")->transform().euler_angles().z, 54.0f, 2.0f); // 90 deg/s for 0.6 s
    // The trigger is called by hand, so no body has to be moved into contact. The untagged rock
    // must leave the coin in place.
    coin.on_trigger_enter(*w.component<ws::BoxCollider>("Rock"));
    EXPECT_NE(w.find("Coin"), nullptr);
    // Removes the coin's object at once, with no frame needed, so the reference must not be used
    // after this line.
    coin.on_trigger_enter(*w.component<ws::BoxCollider>("Runner"));
    EXPECT_EQ(w.find("Coin"), nullptr);
}

} // namespace
