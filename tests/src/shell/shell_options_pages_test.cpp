// The options screen's tabs and the pages they show: the settings kept
// across launches (body weight, reduced motion, fullscreen), the motion
// controller's button, the controls page's remapping; and every state of
// the screen laid out at the three sizes with no label covering another.

#include <gtest/gtest.h>

#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "src/platform/SceneNames.h"
#include "src/shell/Controls.h"
#include "src/shell/ControlsPage.h"
#include "src/shell/OptionsPages.h"
#include "src/shell/PlayerSettings.h"
#include "tests/src/shell/shell_fixture.h"
#include "tests/support/label_layout.h"

namespace {

using shelltest::ShellWorld;

// Leaving data_dir empty suits tests that look at one launch. The persistence test passes the same
// directory twice, so that a second world reads what the first one wrote.
app::RunOptions sized(int w, int h, const std::string& data_dir = "") {
    app::RunOptions o;
    o.width = w;
    o.height = h;
    o.data_dir = data_dir;
    return o;
}

// A ShellWorld already loaded on the options scene and stepped two frames, so a test can click
// from its first line. Each instance builds its own world, which is why the size test makes a new
// one for each size.
struct Options {
    explicit Options(app::RunOptions o = {}) : w(std::move(o)) {
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor. A failed load is reported and the test body still runs.
        EXPECT_TRUE(w.load(scene_names::kHomeOption));
        w.step(2);
    }
    // Runs one frame after the click, taken or not, so that labels and pages are read after the
    // screen has had a frame to answer. The result says whether something took the click.
    bool click(const std::string& path) {
        const bool taken = w.click(path);
        w.step();
        return taken;
    }
    ControlsPage* controls() { return w.component<ControlsPage>("/Canvas/ControlsPage"); }
    ShellWorld w;
};

TEST(OptionsPages, TheTabsShowOnePageAtATimeAndALaunchOpensOnTheHelp) {
    Options o;
    // A page counts as hidden when find gives null for its path, so this check does not tell a
    // hidden page from one that was never built.
    const auto shown = [&](const char* page) { return o.w.find(std::string("/Canvas/") + page) != nullptr; };
    EXPECT_TRUE(shown("Help"));
    EXPECT_FALSE(shown("SettingsPage"));
    EXPECT_FALSE(shown("ControlsPage"));
    ASSERT_TRUE(o.click("/Canvas/Tabs/Btn_Settings"));
    EXPECT_FALSE(shown("Help"));
    EXPECT_TRUE(shown("SettingsPage"));
    EXPECT_FALSE(o.click("/Canvas/Tabs/Btn_Settings")) << "the shown page's tab is not a button";
    ASSERT_TRUE(o.click("/Canvas/Tabs/Btn_Controls"));
    EXPECT_TRUE(shown("ControlsPage"));
    EXPECT_FALSE(shown("SettingsPage"));
    ASSERT_TRUE(o.click("/Canvas/Tabs/Btn_Help"));
    EXPECT_TRUE(shown("Help"));
}

TEST(OptionsPages, BodyWeightReducedMotionAndFullscreenAreKeptAcrossLaunches) {
    // Two worlds built one after the other on this directory stand for two launches.
    const std::string dir = wstest::make_temp_dir();
    {
        // The inner block ends this world before the next one opens the same directory, so the
        // second launch starts from what was stored and not from a live object.
        Options o(sized(1280, 720, dir));
        ASSERT_TRUE(o.click("/Canvas/Tabs/Btn_Settings"));
        EXPECT_EQ(o.w.label("/Canvas/SettingsPage/BodyWeight"), "Body weight: 80 kg") << "the default";
        // One click on each step size: 80 - 10 - 1 = 69, the weight that the second launch must
        // read back.
        ASSERT_TRUE(o.click("/Canvas/SettingsPage/Btn_Weight-10"));
        ASSERT_TRUE(o.click("/Canvas/SettingsPage/Btn_Weight-1"));
        EXPECT_EQ(o.w.label("/Canvas/SettingsPage/BodyWeight"), "Body weight: 69 kg");
        ASSERT_TRUE(o.click("/Canvas/SettingsPage/Btn_ReducedMotion"));
        ASSERT_TRUE(o.click("/Canvas/SettingsPage/Btn_Fullscreen"));
        EXPECT_TRUE(o.w.input().fullscreen_wanted()) << "the window follows the wish";
        EXPECT_EQ(o.w.label("/Canvas/SettingsPage/Btn_Fullscreen/Text"), "Fullscreen ON");
        // F11 (the window's) changes the wish: the page follows.
        o.w.input().set_fullscreen_wanted(false);
        o.w.step();
        EXPECT_EQ(o.w.label("/Canvas/SettingsPage/Btn_Fullscreen/Text"), "Fullscreen OFF");
        // Fullscreen has gone ON by the click and OFF by the window, and this click leaves it ON.
        // The second launch therefore expects 1.
        ASSERT_TRUE(o.click("/Canvas/SettingsPage/Btn_Fullscreen"));
    }
    {
        ShellWorld relaunched(sized(1280, 720, dir));
        // The values are read before the options scene is loaded, so they come from the store and
        // cannot have been written by the page as it opened.
        const ws::Preferences& prefs = ws::Preferences::current();
        EXPECT_FLOAT_EQ(prefs.get_float("BodyWeight"), 69.0f);
        EXPECT_EQ(prefs.get_int("ReducedMotion"), 1);
        EXPECT_EQ(prefs.get_int("Fullscreen"), 1);
        ASSERT_TRUE(relaunched.load(scene_names::kHomeOption));
        relaunched.step(2);
        ASSERT_TRUE(relaunched.click("/Canvas/Tabs/Btn_Settings"));
        relaunched.step();
        EXPECT_EQ(relaunched.label("/Canvas/SettingsPage/BodyWeight"), "Body weight: 69 kg");
        EXPECT_EQ(relaunched.label("/Canvas/SettingsPage/Btn_ReducedMotion/Text"), "Reduced motion ON");
    }
    // The error_code overload reports failure without throwing, so a directory that cannot be
    // removed does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(OptionsPages, TheBodyWeightStaysWithinItsRange) {
    ShellWorld w;
    ws::Preferences& prefs = ws::Preferences::current();
    // Reading does not clamp: a stored value outside 30 to 250, or one that is not a number, reads
    // as the default of 80. Both ends of the range are valid, so 30 and 250 read as themselves,
    // while 29 and 251 give 80.
    const struct {
        float stored;
        float reads;
    } stored[] = {{29.0f, 80.0f}, {251.0f, 80.0f}, {std::nanf(""), 80.0f}, {30.0f, 30.0f}, {250.0f, 250.0f}};
    for (const auto& s : stored) {
        prefs.set_float("BodyWeight", s.stored);
        EXPECT_FLOAT_EQ(player_settings::body_weight(prefs), s.reads) << s.stored;
    }
    // Setting behaves differently from reading: it clamps to the nearest end and rounds to whole
    // kilograms, and returns the value it settled on. So 12 gives 30, 900 gives 250 and 72.4 gives
    // 72.
    EXPECT_FLOAT_EQ(player_settings::set_body_weight(prefs, 12.0f), 30.0f);
    EXPECT_FLOAT_EQ(player_settings::set_body_weight(prefs, 900.0f), 250.0f);
    EXPECT_FLOAT_EQ(player_settings::set_body_weight(prefs, 72.4f), 72.0f);
}

TEST(OptionsPages, TheMotionControllerButtonOpensItsScene) {
    {
        Options o;
        // The game registers the motion set-up: the button opens it.
        ASSERT_TRUE(o.click("/Canvas/Tabs/Btn_Settings"));
        EXPECT_TRUE(o.click("/Canvas/SettingsPage/Btn_Motion"));
        // The scene name is read after two more frames, which leaves time for the requested scene
        // to replace this one.
        o.w.step(2);
        EXPECT_EQ(o.w.world().scene_name(), scene_names::kMotionOptions);
    }
    {
        ShellWorld w;
        // Here the test registers a scene of its own with a single object under the same name, so
        // the button is checked by the scene name it asks for and not by what that scene holds.
        w.world().scenes().add(scene_names::kMotionOptions, [](ws::World& world) { world.create_object("MotionRoot"); });
        ASSERT_TRUE(w.load(scene_names::kHomeOption));
        w.step(2);
        ASSERT_TRUE(w.click("/Canvas/Tabs/Btn_Settings"));
        w.step();
        ASSERT_TRUE(w.click("/Canvas/SettingsPage/Btn_Motion"));
        w.step(2);
        EXPECT_EQ(w.world().scene_name(), scene_names::kMotionOptions);
    }
}

TEST(OptionsPages, TheControlsPageRemapsByTheNextKeyOrButtonAndRefusesAClash) {
    Options o;
    ASSERT_TRUE(o.click("/Canvas/Tabs/Btn_Controls"));
    ASSERT_TRUE(o.click("/Canvas/ControlsPage/Btn_Bowling"));
    // Rows are addressed by position, not by action: Row2 is Throw in Bowling and Swing in Golf.
    // Reordering the actions of a sport breaks these paths.
    const std::string throw_row = "/Canvas/ControlsPage/Row2";
    EXPECT_EQ(o.w.label(throw_row + "/Action"), "Throw");
    EXPECT_EQ(o.w.label(throw_row + "/Btn_Key/Text"), "Down");

    // A key another bowling action plays: refused, nothing changes.
    ASSERT_TRUE(o.click(throw_row + "/Btn_Key"));
    // The message appears after the click's own frame, before a key is pressed, and it names the
    // action that is waiting.
    EXPECT_EQ(o.w.label("/Canvas/ControlsPage/Message"), "Press a key for \"Throw\" (Escape cancels)");
    o.w.press(ws::KeyCode::Left);
    o.w.step();
    EXPECT_EQ(o.w.label("/Canvas/ControlsPage/Message"),
              "Left already plays \"Step left / hook left\" in Bowling: choose another");
    EXPECT_EQ(o.w.label(throw_row + "/Btn_Key/Text"), "Down");

    // Escape cancels and stays on the screen (it is not the back key then).
    ASSERT_TRUE(o.click(throw_row + "/Btn_Key"));
    o.w.press(ws::KeyCode::Escape);
    o.w.step();
    EXPECT_EQ(o.w.label("/Canvas/ControlsPage/Message"), "Nothing changed");
    EXPECT_EQ(o.w.world().scene_name(), scene_names::kHomeOption);

    ASSERT_TRUE(o.click(throw_row + "/Btn_Key"));
    o.w.press(ws::KeyCode::Space);
    o.w.step();
    EXPECT_EQ(o.w.label(throw_row + "/Btn_Key/Text"), "Space");
    // The new key is stored at once, by its name, under a preference key that holds both the sport
    // and the action.
    EXPECT_EQ(ws::Preferences::current().get_string("Key_Bowling_Throw"), "Space");

    // A gamepad button: B is refused, the right trigger taken.
    ASSERT_TRUE(o.click(throw_row + "/Btn_Pad"));
    // Press and release are queued before the same step, so the capture must see a button that
    // goes down and up within one frame.
    o.w.input().queue_pad_button(ws::PadButton::B, true);
    o.w.input().queue_pad_button(ws::PadButton::B, false);
    o.w.step();
    EXPECT_NE(o.w.label("/Canvas/ControlsPage/Message").find("B is the back button"), std::string::npos);
    EXPECT_EQ(o.w.world().scene_name(), scene_names::kHomeOption) << "the captured B went back nowhere";
    // The capture is started again after the refusal, as it was after the refused key above.
    ASSERT_TRUE(o.click(throw_row + "/Btn_Pad"));
    o.w.input().queue_pad_button(ws::PadButton::RightTrigger, true);
    o.w.input().queue_pad_button(ws::PadButton::RightTrigger, false);
    o.w.step();
    EXPECT_EQ(o.w.label(throw_row + "/Btn_Pad/Text"), "RT");

    // Another sport's page shows its own actions; unused rows are hidden.
    ASSERT_TRUE(o.click("/Canvas/ControlsPage/Btn_Golf"));
    EXPECT_EQ(o.w.label("/Canvas/ControlsPage/Row2/Action"), "Swing");
    // Row3 is missing here because Golf has fewer actions than the page has rows. A row left over
    // from Bowling would be found and fail the check.
    EXPECT_EQ(o.w.find("/Canvas/ControlsPage/Row3"), nullptr);

    ASSERT_TRUE(o.click("/Canvas/ControlsPage/Btn_Bowling"));
    // The defaults bring back both the key and the pad button. The stored key is removed rather
    // than overwritten with "Down", as the has_key check below shows.
    ASSERT_TRUE(o.click("/Canvas/ControlsPage/Bottom/Btn_Defaults"));
    EXPECT_EQ(o.w.label(throw_row + "/Btn_Key/Text"), "Down");
    EXPECT_EQ(o.w.label(throw_row + "/Btn_Pad/Text"), "X");
    EXPECT_FALSE(ws::Preferences::current().has_key("Key_Bowling_Throw"));
}

// Leaving the page while it waits for a key gives the key back to the game.
TEST(OptionsPages, LeavingTheControlsPageStopsWaitingForAKey) {
    Options o;
    ASSERT_TRUE(o.click("/Canvas/Tabs/Btn_Controls"));
    ASSERT_TRUE(o.click("/Canvas/ControlsPage/Row0/Btn_Key"));
    // Capturing is a state of the input and not of the page, so hiding the page does not by itself
    // end it. If it stayed on, the next key would go to a page nobody sees.
    EXPECT_TRUE(o.w.input().capturing());
    ASSERT_TRUE(o.click("/Canvas/Tabs/Btn_Help"));
    EXPECT_FALSE(o.w.input().capturing());
}

TEST(OptionsPages, EveryStateLaysOutAtEverySize) {
    // A screen wider than the reference fits its height, as a narrower one
    // fits its width.
    const std::pair<int, int> sizes[] = {{1280, 720}, {720, 1280}, {1024, 1024}, {2560, 1080}};
    for (const auto& [width, height] : sizes) {
        Options o(sized(width, height));
        // Two frames pass before the labels are measured, so the layout has followed the last
        // click. The state's name goes along to identify a failure.
        const auto check = [&](const std::string& state) {
            o.w.step(2);
            wstest::expect_laid_out(o.w.world(), width, height, state);
        };
        check("help, touch");
        // These two switches are not turned back, so the settings and controls pages below are
        // laid out with watch control and the test overlays still on.
        ASSERT_TRUE(o.click("/Canvas/Settings/Btn_Control"));
        ASSERT_TRUE(o.click("/Canvas/Settings/Btn_Test"));
        check("help, watch, test overlays");
        ASSERT_TRUE(o.click("/Canvas/Tabs/Btn_Settings"));
        check("settings");
        // Three steps of ten take the default from 80 to 110, the first weight here with three
        // digits and so a wider label.
        ASSERT_TRUE(o.click("/Canvas/SettingsPage/Btn_Weight+10"));
        ASSERT_TRUE(o.click("/Canvas/SettingsPage/Btn_Weight+10"));
        ASSERT_TRUE(o.click("/Canvas/SettingsPage/Btn_Weight+10"));
        check("settings, body weight of three digits");
        ASSERT_TRUE(o.click("/Canvas/Tabs/Btn_Controls"));
        for (size_t s = 0; s < ControlsPage::kSports; ++s) {
            const std::string sport = controls::sports()[s].name;
            // The loop takes the first sport as already on show when the page opens, so it clicks
            // a sport's button from the second one on.
            if (s > 0) {
                ASSERT_TRUE(o.click("/Canvas/ControlsPage/Btn_" + sport));
            }
            ASSERT_TRUE(o.click("/Canvas/ControlsPage/Row0/Btn_Key"));
            o.w.press(ws::KeyCode::Right); // taken in every sport: the longest message
            check("controls of " + sport + ", a clash refused");
        }
        // The notice page that cannot open says so above the bar.
        platform::Browser::set_opener([](const std::string&) { return false; });
        ASSERT_TRUE(o.click("/Canvas/Tabs/Btn_Help"));
        ASSERT_TRUE(o.click("/Canvas/Bar/Btn_Notice"));
        check("help, the notice page not opened");
    }
}

} // namespace
