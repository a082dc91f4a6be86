/*
 * Drives the motion options screen from the world's MotionLink; the component itself keeps only
 * the last error and what it last showed. Btn_Back apart, the button handlers act on the link or
 * the stored hand, then call refresh_captions, which makes the next update write the status line
 * anew. update runs every frame: it leaves on the back key, calls show_pairing when the address
 * differs from shown_url_, and brings the status, source, prompt and swing check up to date.
 */
#include "src/shell/motion_options_Motion_Options.h"

#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "src/input/VeltoBridge.h"
#include "src/platform/GestureService.h"
#include "src/platform/MotionLink.h"
#include "src/platform/QrCode.h"
#include "src/platform/SceneNames.h"

namespace {

// The label takes the text into the storage it already has.
void set_text(ws::Text* label, std::string_view text) {
    if (label && label->text != text) label->text.assign(text);
}

// A QR code's modules, each kModulePixels square, in a quiet zone of four.
constexpr int kModulePixels = 8;
constexpr int kQuietModules = 4;

// A code of 21 modules gets 4 quiet ones on each side, so 29 modules of 8 pixels make a sprite 232
// pixels square. The painter holds its own copy of the code and does not depend on the caller's.
std::shared_ptr<ws::Sprite> qr_sprite(const platform::QrCode& code) {
    const int modules = code.size() + 2 * kQuietModules;
    const int pixels = modules * kModulePixels;
    return ws::make_sprite("Motion/PairingCode", pixels, pixels, [code, modules](int x, int y) {
        const int mx = x / kModulePixels - kQuietModules;
        // Sprite rows count from the bottom, code rows from the top. With 29 modules, y = 199 is
        // in sprite row 24 and gives 28 - 24 - 4 = 0, the code's first row.
        const int my = (modules - 1 - y / kModulePixels) - kQuietModules; // rows from the top
        const bool inside = mx >= 0 && my >= 0 && mx < code.size() && my < code.size();
        return inside && code.dark(mx, my) ? ws::Color::black() : ws::Color::white();
    });
}

} // namespace

void Motion_Options::start() { refresh_captions(); }

void Motion_Options::Btn_Phone() {
    platform::MotionLink* link = platform::MotionLink::of(world());
    if (!link) return;
    error_.clear();
    // On failure the link's reason in error_ gets a prefix; update then shows it in place of the
    // link's state until a handler clears it.
    if (!link->set_phone_on(world(), !link->phone_on(), error_)) error_ = "Cannot listen: " + error_;
    show_pairing();
    refresh_captions();
}

void Motion_Options::Btn_Address() {
    platform::MotionLink* link = platform::MotionLink::of(world());
    if (!link) return;
    // All networks, then each of this machine's addresses.
    std::vector<std::string> choices{platform::MotionLink::kAllAddresses};
    for (const std::string& a : platform::MotionLink::local_addresses()) choices.push_back(a);
    // Stays 0 when the current address is no longer in the list, so the choice falls back to all
    // networks. With three choices the last one gives (2 + 1) % 3 = 0 and the round starts again.
    size_t next = 0;
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == link->listen_address()) next = (i + 1) % choices.size();
    }
    link->set_listen_address(world(), choices[next]);
    show_pairing();
    refresh_captions();
}

void Motion_Options::Btn_Pair() {
    platform::MotionLink* link = platform::MotionLink::of(world());
    if (!link) return;
    error_.clear();
    // Pairing needs the phone controller on, so it is switched on first. If that fails, the method
    // ends before new_pairing is called.
    if (!link->phone_on() && !link->set_phone_on(world(), true, error_)) {
        error_ = "Cannot listen: " + error_;
        refresh_captions();
        return;
    }
    link->new_pairing(world());
    show_pairing();
    refresh_captions();
}

void Motion_Options::Btn_Hand() {
    const bool left = !Velto::VeltoBridge::StoredLeftHand();
    Velto::VeltoBridge::StoreLeftHand(left);
    // A bridge that is already there tells the plug-in now; otherwise the
    // next sport's watch controller does.
    if (Velto::VeltoBridge* bridge = Velto::VeltoBridge::existing(world())) bridge->UpdateWatchHand(left);
    refresh_captions();
}

void Motion_Options::Btn_Calibrate() {
    platform::MotionLink* link = platform::MotionLink::of(world());
    if (!link || !link->begin_calibration(world().time().unscaled_time)) {
        error_ = "Connect a phone or plug in a motion gamepad first";
    } else {
        error_.clear();
    }
    refresh_captions();
}

void Motion_Options::Btn_Back() { world().load_scene(scene_names::kHomeOption); }

void Motion_Options::show_pairing() {
    platform::MotionLink* link = platform::MotionLink::of(world());
    const std::string url = link && link->phone_on() ? link->pairing_url() : std::string();
    // An unchanged address ends the call here, so a code is encoded and painted only for a new
    // one. With the phone off the address is empty, which clears the label and the image.
    if (url == shown_url_) return;
    shown_url_ = url;
    set_text(Url, url.empty() ? std::string() : "Open on the phone: " + url);
    if (!Qr) return;
    const platform::QrCode code = platform::QrCode::encode(url);
    if (url.empty() || code.empty()) {
        Qr->set_sprite(std::shared_ptr<ws::Sprite>());
        Qr->color = ws::Color{1, 1, 1, 0.08f};
        return;
    }
    Qr->set_sprite(qr_sprite(code));
    Qr->color = ws::Color::white();
}

void Motion_Options::refresh_captions() {
    status_key_ = -1; // a handler ran: the state is shown anew
    platform::MotionLink* link = platform::MotionLink::of(world());
    if (!link) {
        set_text(Status, "No motion devices in this run");
        return;
    }
    set_text(PhoneText, link->phone_on() ? "Phone controller: On" : "Phone controller: Off");
    const std::string address = link->listen_address();
    scratch_ = "Listen on: ";
    scratch_ += address == platform::MotionLink::kAllAddresses ? std::string("all networks") : address;
    set_text(AddressText, scratch_);
    set_text(HandText, Velto::VeltoBridge::StoredLeftHand() ? "Hand: Left" : "Hand: Right");
}

void Motion_Options::refresh_check() {
    platform::MotionLink* link = platform::MotionLink::of(world());
    platform::MotionSample s;
    platform::MotionTilt* motion = link ? link->active_motion() : nullptr;
    // Forgetting the last tilt keeps the first sample after a gap from being compared with an old
    // one and named a swing.
    if (!motion || !link->last_sample(s)) {
        set_text(Check, "Swing now: no motion device reports yet");
        have_last_ = false;
        return;
    }
    float x = 0.0f, y = 0.0f;
    motion->tilt_of(s, x, y);
    const double now = world().time().unscaled_time;
    const float k = platform::MotionTilt::kGestureRate;
    // The turn rates come first, so a fast pitch is a flick even when roll or yaw is fast too. A
    // swing is judged by X alone: from 0.4 to 2.0 is a change of 1.6, past kSwingChange.
    const char* seen = std::fabs(s.rate_pitch) >= k ? "flick"
                       : std::fabs(s.rate_roll) >= k ? "twist"
                       : std::fabs(s.rate_yaw) >= k  ? "snap"
                       : have_last_ && std::fabs(x - last_x_) >= kSwingChange ? "swing"
                                                                               : nullptr;
    // A movement seen at 10.0 s stays named through 11.0 s unless a newer one replaces it.
    // movement_ may keep the bare pointer because the names are string literals.
    if (seen) {
        movement_ = seen;
        movement_until_ = now + kMovementShown;
    } else if (now > movement_until_) {
        movement_ = "";
    }
    last_x_ = x;
    have_last_ = true;
    char text[96];
    std::snprintf(text, sizeof text, "Swing now: tilt X %+5.1f  Y %+5.1f  %s", x, y, movement_);
    set_text(Check, text);
}

void Motion_Options::update() {
    // The back key leaves on its release, so the options screen it opens
    // does not see it still held (and leave too).
    const ws::Input* input = ws::Input::of(world());
    if (input && input->back_key_live() && input->get_key_up(ws::KeyCode::Escape)) {
        Btn_Back();
        return;
    }
    platform::MotionLink* link = platform::MotionLink::of(world());
    if (!link) return;
    if (link->pairing_url() != shown_url_) show_pairing();
    // The state's text is built only when the state changed.
    const int key = (link->phone_on() ? 1 : 0) | (link->paired() ? 2 : 0) |
                    (link->active_device() == platform::MotionLink::Device::Phone ? 4 : 0) |
                    (link->active_device() == platform::MotionLink::Device::Gamepad ? 8 : 0) |
                    (error_.empty() ? 0 : 16);
    // The key adds 1 for phone on, 2 for paired, 4 or 8 for the active device and 16 for an error:
    // a paired, active phone gives 7. It does not tell one error from another, so a new message
    // shows only because refresh_captions sets the key to -1, which no state gives.
    if (key != status_key_) {
        status_key_ = key;
        if (!error_.empty()) {
            set_text(Status, error_);
        } else if (link->phone_on()) {
            set_text(Status, link->status_text());
        } else {
            set_text(Status, "Off: nothing listens for a phone.\nTurn it on to play with a phone's browser.");
        }
    }
    const platform::MotionLink::Device d = link->active_device();
    const char* active = d == platform::MotionLink::Device::Phone     ? "Active source: phone (connected)"
                         : d == platform::MotionLink::Device::Gamepad ? "Active source: motion gamepad"
                                                                      : "Active source: watch link";
    set_text(Source, active);
    platform::MotionCalibrator* c = link->calibrator();
    set_text(Prompt, c ? c->prompt() : std::string_view("Calibrate: connect a device first"));
    refresh_check();
}
