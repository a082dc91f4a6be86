// The desktop's keys: every sport plays its key actions by default and the
// phone build does not; a remapped action plays from its new key (and not
// its old one) after a relaunch; a binding that is reserved or taken is
// refused with a message and changes nothing.

#include <gtest/gtest.h>

#include "engine/storage/preferences.h"
#include "src/shell/Controls.h"
#include "tests/app/sport_actions.h"

namespace {

using sportkeys::key;
using sportkeys::sport_actions;

TEST(DesktopKeys, EverySportPlaysItsKeysOnTheDesktopAndNotOnThePhone) {
    for (const sportkeys::SportAction& a : sport_actions()) {
        SCOPED_TRACE(std::string(a.sport) + ": " + a.action + " by " + ws::key_name(a.key));
        EXPECT_TRUE(a.plays(ws::Platform::Desktop, key(a.key)));
        EXPECT_EQ(a.plays(ws::Platform::Device, key(a.key)), a.device_plays);
        ASSERT_NE(controls::sport_named(a.sport), nullptr) << "the controls page lists every sport";
    }
}

// Every default key of the table is what the sport's code polls, and no two
// actions of a sport share a key or a button.
TEST(DesktopKeys, TheDefaultsOfEverySportAreDistinct) {
    ws::Preferences::discard_current();
    for (const controls::Sport& s : controls::sports()) {
        const std::vector<controls::Binding> b = controls::bindings_of(s, ws::Preferences::current());
        ASSERT_EQ(b.size(), s.actions.size());
        for (size_t i = 0; i < b.size(); ++i) {
            for (size_t j = i + 1; j < b.size(); ++j) {
                EXPECT_NE(b[i].key, b[j].key) << s.name;
                if (b[i].pad != ws::PadButton::None) {
                    EXPECT_NE(b[i].pad, b[j].pad) << s.name;
                }
            }
            EXPECT_NE(b[i].pad, ws::PadButton::A) << "A confirms";
            EXPECT_NE(b[i].pad, ws::PadButton::B) << "B is the back button";
        }
    }
}

size_t action_index(const controls::Sport& s, std::string_view id) {
    for (size_t i = 0; i < s.actions.size(); ++i) {
        if (id == s.actions[i].id) return i;
    }
    return s.actions.size();
}

class Bowling {
public:
    explicit Bowling(const std::string& data_dir) : hw(options(data_dir)) {}
    static app::RunOptions options(const std::string& data_dir) {
        app::RunOptions o;
        o.data_dir = data_dir;
        return o;
    }
    // Whether the key throws, in a fresh game.
    bool throws_by(ws::KeyCode k) {
        hw.load("Bowling_P1");
        auto* c = hw.component<Bowling_Controller>(scenes::BowlingScene::kManager);
        const double start = hw.world().time().time;
        hw.step_until([&] { return hw.world().time().time >= start + 5.5; }, 6.0); // the bowler is ready
        hw.press(k);
        return c && c->Swing >= 1;
    }
    wstest::HeadlessWorld hw;
};

TEST(DesktopKeys, ARemapIsKeptAcrossLaunchesAndTheOldKeyIsFree) {
    const std::string dir = wstest::make_temp_dir();
    const controls::Sport& bowling = *controls::sport_named("Bowling");
    const size_t throw_action = action_index(bowling, "Throw");
    {
        Bowling first(dir);
        EXPECT_EQ(controls::bind_key(ws::Preferences::current(), bowling, throw_action, ws::KeyCode::Space), "");
        EXPECT_EQ(controls::bind_pad(ws::Preferences::current(), bowling, throw_action, ws::PadButton::RightTrigger), "");
    }
    {
        Bowling relaunched(dir);
        EXPECT_EQ(ws::Preferences::current().get_string("Key_Bowling_Throw"), "Space");
        EXPECT_EQ(controls::key_of("Bowling", "Throw"), "Space") << "what the sport's hint names";
        EXPECT_EQ(controls::pad_of("Bowling", "Throw"), "RT");
        EXPECT_EQ(controls::key_of("Bowling", "NoSuchAction"), "");
        EXPECT_FALSE(relaunched.throws_by(ws::KeyCode::Down)) << "the old key no longer throws";
        EXPECT_TRUE(relaunched.throws_by(ws::KeyCode::Space));
        const std::vector<controls::Binding> b = controls::bindings_of(bowling, ws::Preferences::current());
        EXPECT_EQ(b[throw_action].pad, ws::PadButton::RightTrigger);
        // Other scenes keep their keys: golf still swings on Down.
        EXPECT_EQ(relaunched.hw.input().key_map().bindings_of("Golf_P1")->at(2).key, ws::KeyCode::Down);
        controls::restore_defaults(ws::Preferences::current());
        EXPECT_TRUE(relaunched.throws_by(ws::KeyCode::Down)) << "Defaults bring the key back";
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(DesktopKeys, AConflictingOrReservedBindingIsRefusedWithAMessage) {
    wstest::HeadlessWorld hw;
    ws::Preferences& prefs = ws::Preferences::current();
    const controls::Sport& bowling = *controls::sport_named("Bowling");
    const size_t throw_action = action_index(bowling, "Throw");
    const struct {
        ws::KeyCode key;
        ws::PadButton pad;
        const char* says;
    } cases[] = {
        {ws::KeyCode::Left, ws::PadButton::None, "Left already plays \"Step left / hook left\" in Bowling"},
        {ws::KeyCode::S, ws::PadButton::None, "S already plays \"Score card\" in Bowling"},
        {ws::KeyCode::Escape, ws::PadButton::None, "Escape is the back key"},
        {ws::KeyCode::F11, ws::PadButton::None, "F11 switches fullscreen"},
        {ws::KeyCode::None, ws::PadButton::DPadLeft, "The button D-pad left already plays \"Step left / hook left\""},
        {ws::KeyCode::None, ws::PadButton::A, "A confirms on every screen"},
        {ws::KeyCode::None, ws::PadButton::B, "B is the back button"},
    };
    for (const auto& c : cases) {
        const std::string said = c.pad == ws::PadButton::None ? controls::bind_key(prefs, bowling, throw_action, c.key)
                                                              : controls::bind_pad(prefs, bowling, throw_action, c.pad);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
    EXPECT_FALSE(prefs.has_key("Key_Bowling_Throw"));
    EXPECT_FALSE(prefs.has_key("Pad_Bowling_Throw"));
    // A key another sport uses is free here: sports never play at once.
    EXPECT_EQ(controls::bind_key(prefs, bowling, throw_action, ws::KeyCode::Space), "");
}

// A store written by hand with two actions on one key plays the defaults.
TEST(DesktopKeys, StoredBindingsThatClashFallBackToTheDefaults) {
    wstest::HeadlessWorld hw;
    ws::Preferences& prefs = ws::Preferences::current();
    prefs.set_string("Key_Golf_Swing", "Left");
    prefs.set_string("Key_Golf_AimRight", "Nonsense");
    const controls::Sport& golf = *controls::sport_named("Golf");
    const std::vector<controls::Binding> b = controls::bindings_of(golf, prefs);
    EXPECT_EQ(b[action_index(golf, "Swing")].key, ws::KeyCode::Down);
    EXPECT_EQ(b[action_index(golf, "AimRight")].key, ws::KeyCode::Right);
}

} // namespace
