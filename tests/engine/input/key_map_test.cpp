// The key map between the player's presses and the keys a scene polls:
// translation, the freed old key, the back button, a release across a
// scene load, and the options' capture of the next press.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace {

using K = ws::KeyCode;
using P = ws::PadButton;

// A world with two scenes: "Sport" throws on Down (the player moved it to
// Space and gave it the X button), "Menu" has no bindings.
struct Fixture {
    // The world member is declared before the reference, so it is already built when add_system
    // runs here. Swapping the two members would call into a world that does not exist yet.
    Fixture() : input(world.add_system<ws::Input>()) {
        world.scenes().add("Sport", [](ws::World&) {});
        world.scenes().add("Menu", [](ws::World&) {});
        // The source is set before the first scene loads, so Sport's bindings can be used as soon
        // as that scene is current.
        input.set_key_map_source([](ws::KeyMap& map) {
            // Each binding lists the key the scene polls, the key the player presses and the pad
            // button. With {Down, Space, X}, a press of Space or X reaches the scene as Down.
            map.set_scene("Sport", {{K::Down, K::Space, P::X}, {K::Left, K::Left, P::DPadLeft}});
        });
        world.load_scene_now("Sport");
    }
    void step() { world.step(1.0f / 60.0f); }
    ws::World world;
    ws::Input& input;
};

TEST(KeyMap, ASceneSeesTheKeyOfTheActionThePlayerPressed) {
    Fixture f;
    // Down's own key is freed by the move to Space, so pressing it shows nothing. S and Escape
    // have no binding in Sport and come through unchanged.
    const struct {
        K pressed;
        K seen; // None: nothing
    } cases[] = {{K::Space, K::Down}, {K::Down, K::None}, {K::Left, K::Left}, {K::S, K::S}, {K::Escape, K::Escape}};
    for (const auto& c : cases) {
        f.input.queue_key(c.pressed, true);
        f.step();
        // All five keys are polled for each press, so a key leaking through under its own name
        // fails too: for Space, Down must be seen and Space must not.
        for (const K k : {K::Down, K::Space, K::Left, K::S, K::Escape}) {
            EXPECT_EQ(f.input.get_key_down(k), k == c.seen) << ws::key_name(c.pressed) << " shows " << ws::key_name(k);
        }
        // Letting go and stepping once keeps this key from still being held when the next case
        // starts.
        f.input.queue_key(c.pressed, false);
        f.step();
    }
}

TEST(KeyMap, PadButtonsGiveTheirActionsKeysAndBIsTheBackKeyEverywhere) {
    Fixture f;
    f.input.queue_pad_button(P::X, true);
    f.step();
    EXPECT_TRUE(f.input.get_key(K::Down));
    EXPECT_TRUE(f.input.get_pad_button_down(P::X));
    f.input.queue_pad_button(P::X, false);
    f.step();
    EXPECT_FALSE(f.input.get_key(K::Down));
    EXPECT_FALSE(f.input.get_pad_button(P::X));

    f.world.load_scene_now("Menu");
    f.input.queue_pad_button(P::X, true);
    f.input.queue_pad_button(P::B, true);
    f.step();
    EXPECT_FALSE(f.input.get_key(K::Down)) << "X plays nothing in a menu";
    EXPECT_TRUE(f.input.get_key(K::Escape));
    EXPECT_TRUE(f.input.get_pad_button_down(P::X)) << "the navigation still sees it";
}

// A key held while the map changes lets go of what it pressed.
TEST(KeyMap, AReleaseLetsGoOfWhatThePressGave) {
    Fixture f;
    f.input.queue_key(K::Space, true);
    f.step();
    ASSERT_TRUE(f.input.get_key(K::Down));
    // The new map no longer ties Space to Down. Looking up the release in it would miss Down, so
    // the release has to follow what the press gave.
    f.input.set_key_map_source([](ws::KeyMap& map) { map.set_scene("Sport", {{K::Down, K::Down, P::None}}); });
    f.input.reload_key_map();
    f.input.queue_key(K::Space, false);
    f.step();
    EXPECT_FALSE(f.input.get_key(K::Down)) << "Down does not stick";
}

TEST(KeyMap, TheCaptureTakesTheNextPressFromTheGame) {
    Fixture f;
    f.input.begin_capture();
    f.input.queue_key(K::Space, true);
    f.step();
    EXPECT_FALSE(f.input.get_key(K::Down)) << "the captured press does not throw";
    EXPECT_FALSE(f.input.capturing());
    const std::optional<ws::Input::Captured> c = f.input.take_captured();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->key, K::Space);
    EXPECT_FALSE(f.input.take_captured()) << "taken once";
    f.input.queue_key(K::Space, false);

    f.input.begin_capture();
    f.input.queue_pad_button(P::A, true);
    f.step();
    EXPECT_FALSE(f.input.get_pad_button_down(P::A)) << "nor does the menus' navigation see it";
    EXPECT_EQ(f.input.take_captured()->pad, P::A);
}

TEST(KeyMap, F11SwitchesTheFullscreenWishOnEveryScreen) {
    Fixture f;
    EXPECT_FALSE(f.input.fullscreen_wanted());
    // No step runs in this test: the wish flips as soon as the press is queued. The release that
    // follows must not flip it back, and the second press turns it off.
    f.input.queue_key(K::F11, true);
    f.input.queue_key(K::F11, false);
    EXPECT_TRUE(f.input.fullscreen_wanted());
    f.input.begin_capture();
    f.input.queue_key(K::F11, true);
    EXPECT_FALSE(f.input.fullscreen_wanted()) << "also while the options wait for a key";
}

TEST(KeyMap, NamesOfKeysAndButtonsGoBothWays) {
    for (const P b : {P::A, P::LeftShoulder, P::DPadUp, P::RightTrigger, P::Start}) {
        EXPECT_EQ(ws::pad_button_from_name(ws::pad_button_name(b)), b);
    }
    // An unknown name gives None instead of failing.
    EXPECT_EQ(ws::pad_button_from_name("Banana"), P::None);
    for (const K k : {K::Space, K::Alpha3, K::Q, K::F11}) EXPECT_EQ(ws::key_from_name(ws::key_name(k)), k);
}

} // namespace
