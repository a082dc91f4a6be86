/*
 * Rebinds one sport's keys and gamepad buttons across several frames. ask() starts a capture in
 * the input system and remembers the row and the device; update() polls for the result and hands
 * it to take(), which binds it, reloads the input's key map and redraws through show(). Bindings
 * are not cached here: show() reads them from the preferences each time. Changing sport, restoring
 * defaults or disabling the page first drops a pending capture.
 */
#include "src/shell/ControlsPage.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/shell/Controls.h"

namespace {
ws::Preferences& prefs() { return ws::Preferences::current(); }
const controls::Sport& sport_at(size_t i) { return controls::sports()[i]; }
} // namespace

void ControlsPage::start() { show(); }

void ControlsPage::update() {
    ws::Input* input = ws::Input::of(world());
    if (!input) return;
    // pads_shown_ starts at -1, so the first update with an input writes the status even for 0
    // gamepads.
    if (input->gamepads_connected() != pads_shown_) show_pads(input->gamepads_connected());
    if (!waiting_) return;
    if (const std::optional<ws::Input::Captured> c = input->take_captured()) {
        waiting_ = false;
        take(waiting_row_, waiting_pad_, c->key, c->pad);
    }
}

void ControlsPage::on_disable() {
    if (!waiting_) return;
    waiting_ = false;
    if (ws::Input* input = ws::Input::of(world())) input->cancel_capture();
}

void ControlsPage::say(const std::string& text) {
    if (Message) Message->text = text;
}

void ControlsPage::show_pads(int connected) {
    // Recorded before the label check, so a page without the label does not come back here every
    // frame.
    pads_shown_ = connected;
    if (!PadStatus) return;
    PadStatus->text = connected == 0   ? "No gamepad connected"
                      : connected == 1 ? "1 gamepad connected"
                                       : std::to_string(connected) + " gamepads connected";
}

void ControlsPage::show() {
    const controls::Sport& s = sport_at(sport_);
    const std::vector<controls::Binding> now = controls::bindings_of(s, prefs());
    for (size_t i = 0; i < kRows; ++i) {
        const Row& r = rows[i];
        // Rows past the sport's actions are hidden: with 5 actions, rows 0 to 4 are filled and 5
        // and 6 switched off. now[i] must belong to actions[i].
        const bool used = i < s.actions.size();
        if (r.row) r.row->set_active(used);
        if (!used) continue;
        if (r.action) r.action->text = s.actions[i].label;
        if (r.key) r.key->text = controls::key_label(now[i].key);
        if (r.pad) r.pad->text = controls::pad_label(now[i].pad);
    }
    for (size_t i = 0; i < kSports; ++i) {
        if (sport_tabs[i]) sport_tabs[i]->interactable = i != sport_;
    }
}

void ControlsPage::Btn_Sport(size_t sport) {
    if (sport >= controls::sports().size()) return;
    // The waiting row counts in the old sport's actions; left pending, the next press would be
    // bound to that row of the new sport.
    on_disable();
    sport_ = sport;
    say("");
    show();
}

void ControlsPage::ask(size_t row, bool pad) {
    const controls::Sport& s = sport_at(sport_);
    if (row >= s.actions.size()) return;
    ws::Input* input = ws::Input::of(world());
    if (!input) return;
    input->begin_capture();
    waiting_ = true;
    waiting_pad_ = pad;
    waiting_row_ = row;
    say(std::string(pad ? "Press a gamepad button for \"" : "Press a key for \"") + s.actions[row].label +
        "\" (Escape cancels)");
}

void ControlsPage::Btn_Key(size_t row) { ask(row, false); }
void ControlsPage::Btn_Pad(size_t row) { ask(row, true); }

void ControlsPage::take(size_t row, bool pad, ws::KeyCode key, ws::PadButton button) {
    const controls::Sport& s = sport_at(sport_);
    // Tested before the device, so Escape cancels a gamepad capture too and can never be bound
    // from here.
    if (key == ws::KeyCode::Escape) {
        say("Nothing changed");
        return;
    }
    std::string refused;
    // The capture accepts either device; None on the wanted side means the press came from the
    // other one.
    if (pad && button == ws::PadButton::None) {
        refused = "That was a key: press a button of the gamepad";
    } else if (!pad && key == ws::KeyCode::None) {
        refused = "That was a gamepad button: press a key";
    } else {
        refused = pad ? controls::bind_pad(prefs(), s, row, button) : controls::bind_key(prefs(), s, row, key);
    }
    // An empty string means the binding was accepted; otherwise it holds the reason to show.
    if (!refused.empty()) {
        say(refused);
        return;
    }
    if (ws::Input* input = ws::Input::of(world())) input->reload_key_map();
    say(std::string(s.actions[row].label) + ": " + (pad ? controls::pad_label(button) : controls::key_label(key)));
    show();
}

void ControlsPage::Btn_Defaults() {
    on_disable();
    controls::restore_defaults(prefs());
    if (ws::Input* input = ws::Input::of(world())) input->reload_key_map();
    say("Every sport has its default keys and buttons again");
    show();
}
