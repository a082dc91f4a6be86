// Animated panels, the panel switchers, pause and the three-panel piece of
// the sport controllers.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "src/shell/GoNextSource.h"
#include "src/kit/Menu.h"
#include "src/shell/MenuManager.h"
#include "src/shell/MenuManager3.h"
#include "src/shell/MenuManager4.h"
#include "src/kit/PanelTrio.h"
#include "src/kit/TimeScale.h"
#include "src/kit/ui_builders.h"
#include "tests/src/shell/shell_fixture.h"

namespace {

using shelltest::ShellWorld;
namespace ui = kit::ui;

// A sport controller as the panel switchers see it.
class FakeController : public ws::Behaviour, public GoNextSource, public PanelTrio {
public:
    std::string_view type_name() const override { return "FakeController"; }
    // Returns the public field below, so a test steers the panel switchers by setting it.
    bool go_next() const override { return goNext; }
    bool goNext = false;
};

// A canvas with two panels ("Panel_A" open, "Panel_Next" closed), a button
// in each, and a controller object of the given name.
struct PanelScene {
    // These pointers are null until build has run, which happens while the scene loads. The world
    // owns the objects, and this struct merely points at them.
    Menu* a = nullptr;
    Menu* next = nullptr;
    int clicks_a = 0;
    int clicks_next = 0;
    FakeController* controller = nullptr;

    // Meant to be called from a scene's builder. The button callbacks keep a pointer to this
    // struct, so it must stay where it is for as long as the buttons can be clicked.
    void build(ws::World& world, const std::string& controller_name) {
        ws::GameObject& canvas = ui::canvas(world);
        ws::GameObject& pa = ui::animated_panel(canvas, "Panel_A", ui::fill(), true);
        ws::GameObject& pn = ui::animated_panel(canvas, "Panel_Next", ui::fill(), false);
        // Both panels fill the canvas and lie over each other. The buttons are 200 wide with their
        // positions 400 apart, so a click on one cannot land on the other.
        ui::button(pa, "Btn", "A", ui::centered(-200, 0, 200, 80), "Test.A", [this] { ++clicks_a; });
        ui::button(pn, "Btn", "Next", ui::centered(200, 0, 200, 80), "Test.Next", [this] { ++clicks_next; });
        a = pa.get_component<Menu>();
        next = pn.get_component<Menu>();
        ws::GameObject& c = world.create_object(controller_name);
        controller = &c.add_component<FakeController>();
        // Game and Next are connected here and Quit is left out. The three-panel test adds it
        // itself.
        controller->Game = &pa;
        controller->Next = &pn;
    }
};

class PanelTest : public ::testing::Test {
protected:
    void build(const std::string& controller_name = "Player") {
        // The name is captured by value because the builder is stored and runs later, when the
        // scene is loaded.
        w.world().scenes().add("Panels", [this, controller_name](ws::World& world) { scene.build(world, controller_name); });
        ASSERT_TRUE(w.load("Panels"));
        w.step(1);
    }
    ShellWorld w;
    PanelScene scene;
};

TEST_F(PanelTest, APanelTakesTouchesOnlyOnceItRestsOpen) {
    build();
    EXPECT_TRUE(w.click("/Canvas/Panel_A/Btn"));
    EXPECT_FALSE(w.click("/Canvas/Panel_Next/Btn")); // closed
    scene.next->SetIsOpen(true);
    // After three frames the panel already reports itself open, but its animation has not reached
    // the "Open" state. Input depends on that state and not on the flag.
    w.step(3);
    EXPECT_TRUE(scene.next->IsOpen());
    EXPECT_NE(w.panel_state("/Canvas/Panel_Next"), "Open");
    EXPECT_FALSE(w.click("/Canvas/Panel_Next/Btn")); // still opening
    // Half a second is enough for the opening animation to finish.
    w.run_for(0.5);
    EXPECT_EQ(w.panel_state("/Canvas/Panel_Next"), "Open");
    EXPECT_TRUE(w.click("/Canvas/Panel_Next/Btn"));
    // A count of exactly one shows that the two refused clicks above did not reach the button's
    // handler.
    EXPECT_EQ(scene.clicks_next, 1);

    // Closing: input stops at once.
    scene.next->Go();
    w.step(1);
    EXPECT_FALSE(scene.next->IsOpen());
    EXPECT_FALSE(w.click("/Canvas/Panel_Next/Btn"));
}

TEST_F(PanelTest, APanelFillsItsParentWhenItStarts) {
    w.world().scenes().add("Moved", [this](ws::World& world) {
        scene.build(world, "Player");
        // The offsets are changed inside the builder, before the panel has had its first frame, so
        // the zeros expected below must come from the panel's own start.
        ws::RectTransform* r = world.find("/Canvas/Panel_A")->get_component<ws::RectTransform>();
        r->set_offset_min({30, 40}); // left out of place in the scene
        r->set_offset_max({-10, -20});
    });
    ASSERT_TRUE(w.load("Moved"));
    w.step(1);
    ws::RectTransform* r = w.component<ws::RectTransform>("/Canvas/Panel_A");
    EXPECT_EQ(r->offset_min(), (ws::Vector2{0, 0}));
    EXPECT_EQ(r->offset_max(), (ws::Vector2{0, 0}));
}

TEST_F(PanelTest, MenuManagerShowsItsPanelAtStartAndOneAtATime) {
    w.world().scenes().add("Managed", [this](ws::World& world) {
        scene.build(world, "Player");
        MenuManager& m = world.create_object("MenuManager").add_component<MenuManager>();
        // The manager is given the closed panel while Panel_A is the open one, so the open panel
        // below is the manager's doing and not the scene's.
        m.CurrentMenu = scene.next; // closed in the scene
    });
    ASSERT_TRUE(w.load("Managed"));
    w.step(1);
    MenuManager& m = *w.component<MenuManager>("MenuManager");
    EXPECT_TRUE(scene.next->IsOpen());
    // The switch is checked with no frame in between: closing the old panel, opening the new one
    // and updating CurrentMenu all happen within the call.
    m.ShowMenu(scene.a);
    EXPECT_FALSE(scene.next->IsOpen());
    EXPECT_TRUE(scene.a->IsOpen());
    EXPECT_EQ(m.CurrentMenu, scene.a);
}

// Shared by both managers, which have the same CurrentMenu pair and ShowMenu but look for a
// controller under different names. The first panel belongs to goNext false, the second to true.
template <class Manager>
void check_switch_mirrors_go_next(const char* controller_name) {
    ShellWorld w;
    PanelScene scene;
    w.world().scenes().add("Switch", [&](ws::World& world) {
        scene.build(world, controller_name);
        Manager& m = world.create_object("Switcher").add_component<Manager>();
        m.CurrentMenu = {scene.a, scene.next};
    });
    ASSERT_TRUE(w.load("Switch"));
    w.step(1);
    Manager& m = *w.component<Manager>("Switcher");
    EXPECT_TRUE(scene.a->IsOpen());
    EXPECT_FALSE(scene.next->IsOpen());

    // goNext wins on the next frame, whatever ShowMenu chose.
    scene.controller->goNext = true;
    // ShowMenu takes effect at once, so Panel_A is still open on the next line. The step after it
    // lets the manager read goNext and overrule that choice.
    m.ShowMenu(scene.a);
    EXPECT_TRUE(scene.a->IsOpen());
    w.step(1);
    EXPECT_FALSE(scene.a->IsOpen());
    EXPECT_TRUE(scene.next->IsOpen());

    scene.controller->goNext = false;
    w.step(1);
    EXPECT_TRUE(scene.a->IsOpen());
    EXPECT_FALSE(scene.next->IsOpen());
}

TEST(PanelSwitch, MenuManager3MirrorsTheTennisControllersGoNext) {
    // The controller is created under the name that the manager itself publishes, so the two
    // cannot drift apart.
    check_switch_mirrors_go_next<MenuManager3>(MenuManager3::kSourceName);
}

TEST(PanelSwitch, MenuManager4MirrorsTheBoxingControllersGoNext) {
    check_switch_mirrors_go_next<MenuManager4>(MenuManager4::kSourceName);
}

TEST(PanelSwitch, WithoutAControllerTheSwitchKeepsShowMenusChoice) {
    ShellWorld w;
    PanelScene scene;
    w.world().scenes().add("Switch", [&](ws::World& world) {
        // No object bears the name the switch looks for, so TC stays null and the choice is left
        // alone.
        scene.build(world, "Somebody_Else");
        world.create_object("Switcher").add_component<MenuManager3>().CurrentMenu = {scene.a, scene.next};
    });
    ASSERT_TRUE(w.load("Switch"));
    // Several frames are run, since a switch that overruled the choice would do so during a frame.
    w.step(3);
    EXPECT_EQ(w.component<MenuManager3>("Switcher")->TC, nullptr);
    EXPECT_TRUE(scene.a->IsOpen());
    EXPECT_FALSE(scene.next->IsOpen());
}

TEST_F(PanelTest, PauseActsOnThePressAndStaysUntilResumed) {
    build();
    TimeScale& t = w.world().create_object("TimeScale").add_component<TimeScale>();
    t.OffClickTime();
    EXPECT_FLOAT_EQ(w.world().time().time_scale, 0.0f);
    // Frames go on while the time scale is 0, so this would show a pause that ended by itself.
    w.run_for(2.0);
    EXPECT_FLOAT_EQ(w.world().time().time_scale, 0.0f);
    t.OnClickTime();
    EXPECT_FLOAT_EQ(w.world().time().time_scale, 1.0f);
    w.run_for(0.5);
    EXPECT_FLOAT_EQ(w.world().time().time_scale, 1.0f);
}

TEST_F(PanelTest, AgainDisplayClosesTheNextPanel) {
    build();
    scene.next->SetIsOpen(true);
    TimeScale& t = w.world().create_object("TimeScale").add_component<TimeScale>();
    // No frame runs between adding the component and this call, so it has to work without one, and
    // the panel must be closed as soon as it returns.
    t.AgainDislpay();
    EXPECT_FALSE(scene.next->IsOpen());
}

TEST_F(PanelTest, TheThreePanelCoresMoveOnlyTheirPanels) {
    build();
    FakeController& c = *scene.controller;
    ws::GameObject& quit = ui::animated_panel(*w.find("Canvas"), "Quit", ui::fill(), false);
    c.Quit = &quit;
    // Must come after Quit has been set, so that the animators of all three panels can be fetched.
    // The cores work on those animators.
    c.fetch_panel_animators();
    ASSERT_NE(c.GA, nullptr);
    ASSERT_NE(c.QU, nullptr);
    ASSERT_NE(c.NE, nullptr);

    c.go_quit_menu_core();
    EXPECT_TRUE(PanelTrio::is_open(c.QU));
    EXPECT_FALSE(PanelTrio::is_open(c.GA));
    c.re_game_menu_core();
    EXPECT_FALSE(PanelTrio::is_open(c.QU));
    EXPECT_TRUE(PanelTrio::is_open(c.GA));

    // Sets the state that go_next_core leaves: Next open and Game closed. The call must swap the
    // two, clear the flag through its pointer and leave Quit closed.
    PanelTrio::set_open(c.NE, true);
    PanelTrio::set_open(c.GA, false);
    c.goNext = true;
    c.go_next_core(&c.goNext);
    EXPECT_FALSE(PanelTrio::is_open(c.NE));
    EXPECT_TRUE(PanelTrio::is_open(c.GA));
    EXPECT_FALSE(c.goNext);
    EXPECT_FALSE(PanelTrio::is_open(c.QU));

    // A scene without panels: nothing to move, nothing breaks.
    PanelTrio empty;
    empty.fetch_panel_animators();
    empty.go_quit_menu_core();
    // A null flag pointer is allowed, for a caller that has no flag to clear.
    empty.go_next_core(nullptr);
}

TEST(PanelTrioBackKey, HeldCountsEveryFrameOnTheDeviceOnly_PressedOnceEverywhere) {
    for (const ws::Platform p : {ws::Platform::Device, ws::Platform::DesktopDev}) {
        SCOPED_TRACE(p == ws::Platform::Device ? "device" : "desktop");
        ShellWorld w(shelltest::on(p));
        w.world().scenes().add("Empty", [](ws::World& world) { world.create_object("Nothing"); });
        ASSERT_TRUE(w.load("Empty"));
        int held = 0;
        int pressed = 0;
        // The key goes down once and is not released, so it is held through all five frames but
        // newly pressed in just the first.
        w.key_down(ws::KeyCode::Escape);
        for (int i = 0; i < 5; ++i) {
            w.step(1);
            // The bool results are added up as 0 or 1, which makes each total a number of frames:
            // held gives 5 on the device and 0 on the desktop, and pressed gives 1 on both.
            held += PanelTrio::back_key_held(w.world());
            pressed += PanelTrio::back_key_pressed(w.world());
        }
        EXPECT_EQ(held, p == ws::Platform::Device ? 5 : 0);
        EXPECT_EQ(pressed, 1);
    }
}

} // namespace
