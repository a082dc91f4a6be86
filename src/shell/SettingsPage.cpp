/*
 * Shows and changes the stored player settings. Each setting's button writes through
 * player_settings and then calls show(), which rereads the values, so labels reflect what was
 * really kept. Fullscreen has a second owner, the input system, which update() watches for changes
 * made elsewhere.
 */
#include "src/shell/SettingsPage.h"

#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/platform/SceneNames.h"
#include "src/shell/PlayerSettings.h"

namespace {
ws::Preferences& prefs() { return ws::Preferences::current(); }
} // namespace

// Btn_Weight() takes an argument and is not registered by name with these.
void SettingsPage::awake() {
    register_method("Btn_Fullscreen", [this] { Btn_Fullscreen(); });
    register_method("Btn_ReducedMotion", [this] { Btn_ReducedMotion(); });
    register_method("Btn_Motion", [this] { Btn_Motion(); });
}

void SettingsPage::start() {
    if (MotionButton) MotionButton->interactable = world().scenes().find(scene_names::kMotionOptions) != nullptr;
    show();
}

// F11 may switch fullscreen while the page is open.
void SettingsPage::update() {
    const ws::Input* input = ws::Input::of(world());
    if (input && input->fullscreen_wanted() != shown_fullscreen_) show();
}

void SettingsPage::show() {
    const ws::Input* input = ws::Input::of(world());
    // The input's wanted state wins; the stored flag is used only when there is no input system.
    shown_fullscreen_ = input ? input->fullscreen_wanted() : player_settings::fullscreen(prefs());
    if (Fullscreen) Fullscreen->text = shown_fullscreen_ ? "Fullscreen ON" : "Fullscreen OFF";
    if (ReducedMotion) ReducedMotion->text = player_settings::reduced_motion(prefs()) ? "Reduced motion ON" : "Reduced motion OFF";
    if (BodyWeight) {
        char text[48];
        std::snprintf(text, sizeof text, "Body weight: %.0f kg", static_cast<double>(player_settings::body_weight(prefs())));
        BodyWeight->text = text;
    }
}

void SettingsPage::Btn_Fullscreen() {
    // Flips the state on the label, so a press gives the opposite of what the player reads.
    const bool on = !shown_fullscreen_;
    player_settings::set_fullscreen(prefs(), on);
    // Must come before show(), which reads the state back from the input and would otherwise show
    // the old one.
    if (ws::Input* input = ws::Input::of(world())) input->set_fullscreen_wanted(on);
    show();
}

void SettingsPage::Btn_ReducedMotion() {
    player_settings::set_reduced_motion(prefs(), !player_settings::reduced_motion(prefs()));
    show();
}

void SettingsPage::Btn_Weight(float change_kg) {
    // The setter limits the sum: 245 + 10 is stored as 250, and 35 - 10 as 30. With nothing
    // stored, a step of 1 starts from 80 and gives 81.
    player_settings::set_body_weight(prefs(), player_settings::body_weight(prefs()) + change_kg);
    show();
}

void SettingsPage::Btn_Motion() {
    // Looked up again because the handler can also be called by name, without the button's
    // greyed-out state stopping it.
    if (world().scenes().find(scene_names::kMotionOptions)) world().load_scene(scene_names::kMotionOptions);
}
