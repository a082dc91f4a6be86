// The options screen: the three switches with their labels and colours,
// the help of the control mode, the picture, the overlays, the way back,
// the notice page and the palettes.

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/shell/ColorManager.h"
#include "src/shell/Option_Manager.h"
#include "src/shell/Text_Transer.h"
#include "src/platform/SceneNames.h"
#include "src/shell/UI_Manager.h"
#include "src/input/Watch_Controller.h"
#include "src/shell/options_scene.h"
#include "src/kit/ui_builders.h"
#include "app/script_hooks.h"
#include "tests/src/shell/shell_fixture.h"

namespace {

using shelltest::ShellWorld;

// The colours are compared for exact equality. This one goes with Sound ON, Control Watch and Test
// ON, and kOff with their opposites, so touch control shows the "off" colour.
const ws::Color kOn{0.0f, 0.2f, 1.0f, 1.0f};
const ws::Color kOff{0.0f, 0.6f, 0.3f, 1.0f};

// Gives each test its own world, already on the options screen, and helpers that check a switch,
// the help and the picture by their paths. The switches' flags are static members of other
// classes, so tests can read or set them without going through the screen.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The listener's volume belongs to the process and not to the world. Without a reset on
        // both sides, a test that mutes would leave the next one silent.
        ws::AudioListener::reset();
        open();
    }
    void TearDown() override { ws::AudioListener::reset(); }

    // Also called in the middle of a test to load the screen again in the same world, which shows
    // what the screen reads back from the static flags. A fatal failure in here returns from this
    // helper and not from the calling test.
    void open() {
        ASSERT_TRUE(w.load(scene_names::kHomeOption));
        w.step(2);
    }
    ws::Text* text(const std::string& path) { return w.component<ws::Text>(path); }
    // Label and colour of a switch ("Sound", "Control", "Test").
    void expect_switch(const char* name, const std::string& label, ws::Color color) {
        // Adds the switch's name to failures below, since the same checks run for several
        // switches.
        SCOPED_TRACE(name);
        // The label object bears the switch's own name below its button: "Sound" gives
        // /Canvas/Settings/Btn_Sound/Sound.
        const std::string path = std::string("/Canvas/Settings/Btn_") + name + "/" + name;
        ws::Text* t = text(path);
        ASSERT_NE(t, nullptr) << path;
        EXPECT_EQ(t->text, label);
        EXPECT_EQ(t->color, color);
    }
    bool shown(const char* path) { return w.find(path) != nullptr; }
    // Menu1 and Menu3 belong to touch control and Menu2 to watch control. All three are checked,
    // so help left over from the other mode is noticed.
    void expect_help(bool watch) {
        EXPECT_EQ(shown("/Canvas/Help/Menu1"), !watch);
        EXPECT_EQ(shown("/Canvas/Help/Menu2"), watch);
        EXPECT_EQ(shown("/Canvas/Help/Menu3"), !watch);
        EXPECT_EQ(w.label("/Canvas/Help/txtTitle"),
                  watch ? "How to Set Up\nthe Smart Watch Controller" : "How to Play and hints");
    }
    // A missing image or sprite gives an empty name, so the comparison in the test deals with it
    // instead of a null pointer being followed.
    std::string picture() {
        const ws::Image* img = w.component<ws::Image>("/Canvas/Help/Picture");
        return img && img->sprite() ? img->sprite()->name : std::string();
    }
    // Pictures are compared by sprite name, looked up from the resource path, so the tests need
    // not spell the name out.
    std::string expected_picture(const char* path) { return w.world().resources().get<ws::Sprite>(path)->name; }

    ShellWorld w;
};

TEST_F(OptionsTest, AFreshLaunchShowsSoundOnTouchControlAndTestOff) {
    expect_switch("Sound", "Sound ON", kOn);
    expect_switch("Control", "Control Touch", kOff);
    expect_switch("Test", "Test OFF", kOff);
    expect_help(false);
    EXPECT_FALSE(shown("/Canvas/TxtStat"));
    EXPECT_FALSE(shown("/Canvas/TxtFps"));
    EXPECT_EQ(picture(), expected_picture(scenes::kHelpTouchPicture));
}

TEST_F(OptionsTest, EachSwitchFollowsTheTableBothWays) {
    // Each row holds the state after the first click and after the second. Sound starts on, so its
    // first click turns it off, while Control and Test start in their "off" colour and go the
    // other way.
    const struct {
        const char* name;
        const char* first;
        ws::Color first_color;
        const char* second;
        ws::Color second_color;
    } switches[] = {
        {"Sound", "Sound OFF", kOff, "Sound ON", kOn},
        {"Control", "Control Watch", kOn, "Control Touch", kOff},
        {"Test", "Test ON", kOn, "Test OFF", kOff},
    };
    for (const auto& s : switches) {
        const std::string button = std::string("/Canvas/Settings/Btn_") + s.name;
        ASSERT_TRUE(w.click(button)) << button;
        expect_switch(s.name, s.first, s.first_color);
        ASSERT_TRUE(w.click(button)) << button;
        expect_switch(s.name, s.second, s.second_color);
    }
    // After two clicks the flags are back at their starting values. Sound_bool runs against its
    // name: false means that sound is on, and true that it is muted.
    EXPECT_FALSE(UI_Manager::Sound_bool);
    EXPECT_FALSE(Watch_Controller::WatchC);
    EXPECT_FALSE(UI_Manager::Test_bool);
}

TEST_F(OptionsTest, MutingSilencesEveryScene_AndTheScreenRemembersIt) {
    ASSERT_TRUE(w.click("/Canvas/Settings/Btn_Sound"));
    EXPECT_TRUE(UI_Manager::Sound_bool);
    EXPECT_FLOAT_EQ(ws::AudioListener::volume(), 0.0f);

    ASSERT_TRUE(w.click("/Canvas/Bar/Btn_Menu"));
    w.step(2);
    ASSERT_EQ(w.world().scene_name(), scene_names::kHomeMenu);
    // Loading another scene must not bring the volume back, so it is read again once the home menu
    // is in place.
    EXPECT_FLOAT_EQ(ws::AudioListener::volume(), 0.0f);

    // The screen is built afresh here, so its label has to come from the remembered flag. The
    // click that follows must then unmute, not mute a second time.
    open();
    expect_switch("Sound", "Sound OFF", kOff);
    EXPECT_FLOAT_EQ(ws::AudioListener::volume(), 0.0f);
    ASSERT_TRUE(w.click("/Canvas/Settings/Btn_Sound"));
    EXPECT_FLOAT_EQ(ws::AudioListener::volume(), 1.0f);
}

TEST_F(OptionsTest, WatchControlShowsTheWatchHelpAtOnceAndItsPictureNextFrame) {
    ASSERT_TRUE(w.click("/Canvas/Settings/Btn_Control"));
    EXPECT_TRUE(Watch_Controller::WatchC);
    // Checked with no frame in between: the help texts change within the click itself, while the
    // picture is read after one more frame.
    expect_help(true);
    w.step(1);
    EXPECT_EQ(picture(), expected_picture(scenes::kHelpWatchPicture));

    // Back to touch.
    ASSERT_TRUE(w.click("/Canvas/Settings/Btn_Control"));
    expect_help(false);
    w.step(1);
    EXPECT_EQ(picture(), expected_picture(scenes::kHelpTouchPicture));
}

TEST_F(OptionsTest, OpeningUnderWatchControlShowsTheWatchHelp) {
    Watch_Controller::WatchC = true; // as a viewer scene would leave it
    // SetUp has already opened the screen under touch control, so it must be loaded again for the
    // changed flag to be seen from the start.
    open();
    expect_switch("Control", "Control Watch", kOn);
    expect_help(true);
    EXPECT_EQ(picture(), expected_picture(scenes::kHelpWatchPicture));
}

TEST_F(OptionsTest, TestModeSwitchesBothOverlayFlagsAndTheOverlays) {
    ASSERT_TRUE(w.click("/Canvas/Settings/Btn_Test"));
    // One switch drives two flags, one for each overlay, and both must follow it in both
    // directions.
    EXPECT_TRUE(UI_Manager::Stat_bool);
    EXPECT_TRUE(UI_Manager::FPS_bool);
    EXPECT_TRUE(shown("/Canvas/TxtStat"));
    EXPECT_TRUE(shown("/Canvas/TxtFps"));
    ASSERT_TRUE(w.click("/Canvas/Settings/Btn_Test"));
    EXPECT_FALSE(UI_Manager::Stat_bool);
    EXPECT_FALSE(UI_Manager::FPS_bool);
    EXPECT_FALSE(shown("/Canvas/TxtStat"));
    EXPECT_FALSE(shown("/Canvas/TxtFps"));
}

TEST_F(OptionsTest, TheVrButtonOnlyClicks) {
    ASSERT_TRUE(w.click("/Canvas/Settings/Btn_VR"));
    w.step(1);
    // The click is taken, yet the three real switches must keep the state of a fresh launch.
    expect_switch("Sound", "Sound ON", kOn);
    expect_switch("Control", "Control Touch", kOff);
    expect_switch("Test", "Test OFF", kOff);
    EXPECT_EQ(w.label("/Canvas/Settings/Btn_VR/Text"), "VR viewer");
}

TEST_F(OptionsTest, AFreshLaunchForgetsTheLastRunsChoices) {
    ASSERT_TRUE(w.click("/Canvas/Settings/Btn_Sound"));
    ASSERT_TRUE(w.click("/Canvas/Settings/Btn_Control"));
    ASSERT_TRUE(w.click("/Canvas/Settings/Btn_Test"));

    // A second world stands for the next launch. The static flags set by the clicks above must be
    // back at their defaults once it runs, or its labels would show the old choices.
    ShellWorld next_launch;
    ws::AudioListener::reset(); // the process-wide volume of a new process
    ASSERT_TRUE(next_launch.load(scene_names::kHomeOption));
    next_launch.step(2);
    // The labels are read directly because expect_switch looks at the fixture's own world, which
    // still holds the old choices.
    EXPECT_EQ(next_launch.label("/Canvas/Settings/Btn_Sound/Sound"), "Sound ON");
    EXPECT_EQ(next_launch.label("/Canvas/Settings/Btn_Control/Control"), "Control Touch");
    EXPECT_EQ(next_launch.label("/Canvas/Settings/Btn_Test/Test"), "Test OFF");
}

TEST(OptionsBackKey, OnTheDeviceItReturnsToTheHomeMenu) {
    // The same key press is tried on both platforms: on the device it leads back to the home menu,
    // on the desktop the options screen stays.
    for (const ws::Platform p : {ws::Platform::Device, ws::Platform::DesktopDev}) {
        ShellWorld w(shelltest::on(p));
        ASSERT_TRUE(w.load(scene_names::kHomeOption));
        w.step(2);
        w.key_down(ws::KeyCode::Escape);
        w.step(2);
        EXPECT_EQ(w.world().scene_name(), p == ws::Platform::Device ? scene_names::kHomeMenu : scene_names::kHomeOption);
    }
}

TEST_F(OptionsTest, TheNoticeButtonOpensTheNoticePage) {
    // The host must be accepted first, since the address expected below starts with it.
    ASSERT_TRUE(platform::Browser::set_notice_host("https://notice.example"));
    ASSERT_TRUE(w.click("/Canvas/Bar/Btn_Notice"));
    // Exactly one address may have been opened. The Korean words in its path are percent-encoded
    // UTF-8, three bytes for each character.
    ASSERT_EQ(w.opened.size(), 1u);
    EXPECT_EQ(w.opened[0], "https://notice.example/view/brenlow/%ED%99%88/"
                           "%EA%B3%B5%EC%A7%80%EC%82%AC%ED%95%AD?authuser=0");
}

// With no browser to open, the player is told so on screen, with the address.
TEST_F(OptionsTest, NoticeWithNoBrowserSaysSoOnScreen) {
    // An opener that returns false stands for a machine where no browser can be started.
    platform::Browser::set_opener([](const std::string&) { return false; });
    EXPECT_EQ(w.find("/Canvas/NoticePage"), nullptr);
    ASSERT_TRUE(w.click("/Canvas/Bar/Btn_Notice"));
    EXPECT_EQ(w.find("/Canvas/Help"), nullptr) << "the notice's page takes the help's place";
    const std::string shown = w.label("/Canvas/NoticePage/NoticeStatus");
    EXPECT_NE(shown.find("No web browser could be opened"), std::string::npos) << shown;
    // The address in its words, broken where a reader expects it.
    EXPECT_NE(shown.find("/brenlow/홈/"), std::string::npos) << shown;
    EXPECT_NE(shown.find("공지사항?authuser=0"), std::string::npos) << shown;
    // The shown address is broken over several lines. With the line breaks taken out it must hold
    // the readable address unchanged, so breaking may add nothing but newlines.
    std::string joined = shown;
    std::erase(joined, '\n');
    EXPECT_NE(joined.find(Text_Transer::readable(platform::Browser::notice_url())), std::string::npos) << shown;
}

// What a reader sees of an address: escaped words as themselves, anything
// else as written; lines that fit, broken between pieces of the address.
TEST(NoticeAddress, EscapedWordsShowAsThemselvesAndLinesBreakBetweenPieces) {
    // An escape is decoded when its bytes form a complete, valid character outside ASCII:
    // %ED%99%88 becomes 홈, in either letter case. The rest stays as written, including %zz, which
    // is no escape at all.
    const std::pair<const char*, const char*> readable[] = {
        {"/view/%ED%99%88?a=1", "/view/홈?a=1"},
        {"/a%2Fb%20c", "/a%2Fb%20c"},             // ASCII escapes change what the address means
        {"/%ED%99", "/%ED%99"},                     // half a character
        {"/%C0%AF", "/%C0%AF"},                     // an overlong '/'
        {"/%ED%A0%80", "/%ED%A0%80"},               // a surrogate
        {"/%ed%99%88%zz", "/홈%zz"},
    };
    for (const auto& [url, shown] : readable) EXPECT_EQ(Text_Transer::readable(url), shown) << url;

    const std::pair<const char*, const char*> broken[] = {
        {"http://h/view/brenlow/x?authuser=0", "http://h/view/\nbrenlow/x\n?authuser=0"},
        {"http://h/abcdefghijklmnopqrstuvwxyz", "http://h/abcde\nfghijklmnopqrs\ntuvwxyz"},
        {"/%ED%99%88%ED%99%88%ED%99%88%ED%99%88", "/%ED%99%88%ED\n%99%88%ED%99\n%88%ED%99%88"},
        {"/홈홈홈홈홈홈홈홈", "/홈홈홈홈홈홈\n홈홈"}, // a Hangul character is two wide
    };
    for (const auto& [url, lines] : broken) EXPECT_EQ(Text_Transer::broken(url, 14), lines) << url;
}

TEST_F(OptionsTest, APaletteRecoloursTheTaggedElementsOfEveryScreen) {
    ASSERT_TRUE(w.click("/Canvas/Palettes/Row/Forest/Btn_Apply"));
    // The expected colours come from the samples on the palette's own card, so the test holds when
    // the palette's values change, apart from the stored text checked below.
    const ws::Color bg = w.component<ws::Image>("/Canvas/Palettes/Row/Forest/Image_BG_001")->color;
    const ws::Color title = w.component<ws::Text>("/Canvas/Palettes/Row/Forest/Text_002")->color;

    EXPECT_EQ(w.component<ws::Image>("/Canvas/Background")->color, bg);
    EXPECT_EQ(text("/Canvas/Heading")->color, title);
    EXPECT_EQ(w.component<ColorManager>("UI_ColorManager")->BG_001, bg);
    EXPECT_EQ(ws::Preferences::current().get_string("paletteName"), "Forest");
    // rfind from position 0 that yields 0 is a test for a prefix: the stored text must begin with
    // this colour, and whatever follows it is left open.
    EXPECT_EQ(ws::Preferences::current().get_string("BG_001").rfind("RGBA(0.063, 0.157, 0.118, 1.000)", 0), 0u)
        << ws::Preferences::current().get_string("BG_001");
    // The switches keep their own label colours.
    expect_switch("Sound", "Sound ON", kOn);

    EXPECT_EQ(w.label("/Canvas/Palettes/Caption"), "Colours: Forest") << "the screen names the palette in use";

    // The choice holds on the screens that follow, and on coming back.
    ASSERT_TRUE(w.load(scene_names::kHomeMenu));
    // Colours are read after a frame in the new scene, which gives it time to apply the remembered
    // palette.
    w.step(1);
    EXPECT_EQ(w.component<ws::Image>("/Canvas/Background")->color, bg);
    ASSERT_TRUE(w.load(scene_names::kRecord));
    w.step(1);
    EXPECT_EQ(w.component<ws::Image>("/Canvas/Background")->color, bg);
    EXPECT_EQ(text("/Canvas/Title")->color, title);
    ASSERT_TRUE(w.load(scene_names::kHomeOption));
    w.step(1);
    EXPECT_EQ(w.component<ws::Image>("/Canvas/Background")->color, bg);
    EXPECT_EQ(w.label("/Canvas/Palettes/Caption"), "Colours: Forest");
}

} // namespace

namespace {

// Under touch control the watch help is hidden; a palette applied then must
// colour it too, or it shows in the old colours once watch control is on.
TEST(OptionsPalette, HiddenTaggedTextsTakeThePaletteToo) {
    shelltest::ShellWorld w;
    ASSERT_TRUE(w.load(scene_names::kHomeOption));
    w.step(2);
    // find_any is used because the object is inactive under touch control, and the tests above
    // rely on find giving null for hidden help.
    ws::GameObject* watch_help = app::find_any(w.world(), "/Canvas/Help/Menu2");
    ASSERT_NE(watch_help, nullptr);
    ASSERT_FALSE(watch_help->active_in_hierarchy()) << "touch control hides the watch help";
    ASSERT_TRUE(w.click("/Canvas/Palettes/Row/Forest/Btn_Apply"));
    // Text_001 on the card is the sample for body text, the role that the watch help has to take.
    const ws::Color body = w.component<ws::Text>("/Canvas/Palettes/Row/Forest/Text_001")->color;
    EXPECT_EQ(watch_help->get_component<ws::Text>()->color, body);
}

} // namespace

namespace {

// Every themed control of the menu screens takes the chosen palette: no
// background, card, button face, tab, arrow or body text keeps a house
// colour (the palette cards' own samples and the buttons' captions aside).
TEST(OptionsPalette, NoMenuScreenKeepsAHouseColourOnceAPaletteIsChosen) {
    shelltest::ShellWorld w;
    ASSERT_TRUE(w.load(scene_names::kHomeOption));
    w.step(2);
    ASSERT_TRUE(w.click("/Canvas/Palettes/Row/Sunset/Btn_Apply"));
    const kit::ui::Palette& house = kit::ui::kHousePalette;
    // Each image is compared with all the house colours for images, not just the one for its own
    // role, so an element tagged with the wrong role is caught as well. This needs a chosen
    // palette that shares none of these colours.
    const ws::Color images[] = {house.bg_001, house.bg_002, house.spot_001, house.spot_002, house.icon_001};
    const ws::Color texts[] = {house.text_001, house.text_002};
    // Walks from the object itself up to the root, so an object counts as under a name if it or
    // one of its ancestors bears it.
    const auto under = [](const ws::GameObject& o, const char* name) {
        for (const ws::Transform* t = &o.transform(); t; t = t->parent()) {
            if (t->game_object().name() == name) return true;
        }
        return false;
    };
    for (const char* scene : {scene_names::kTitle, scene_names::kHomeMenu, scene_names::kHomeOption,
                                         scene_names::kRecord}) {
        ASSERT_TRUE(w.load(scene));
        w.step(2);
        for (const ws::Image* image : w.world().find_objects_of_type<ws::Image>(true)) {
            const ws::GameObject& o = image->game_object();
            // The palette cards go on showing their own samples, the house colours possibly among
            // them, so they are left out.
            if (under(o, "Palettes")) continue;
            for (const ws::Color c : images) EXPECT_NE(image->color, c) << scene << ": " << o.transform().path();
        }
        for (const ws::Text* text : w.world().find_objects_of_type<ws::Text>(true)) {
            const ws::GameObject& o = text->game_object();
            const ws::Transform* parent = o.transform().parent();
            // A text directly below a button is its caption and is skipped. Just the immediate
            // parent is looked at, so a text nested deeper in a button is still checked. A root
            // object has no parent, hence the null test.
            if (under(o, "Palettes") || (parent && parent->game_object().get_component<ws::Button>())) continue;
            for (const ws::Color c : texts) EXPECT_NE(text->color, c) << scene << ": " << o.transform().path();
        }
    }
}

} // namespace
