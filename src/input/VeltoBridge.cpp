/*
 * Carries traffic both ways between the game and the watch plug-in. Incoming messages reach the
 * handlers registered in awake(), which raise the matching events; outgoing requests go straight
 * to platform::OrrinBridge. The gesture service is started in awake(), stopped on pause or quit
 * and started again on resume, while the chosen hand is kept in the preferences.
 */
#include "src/input/VeltoBridge.h"

#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "src/platform/OrrinBridge.h"
#include "src/platform/WatchProtocol.h"

namespace Velto {

namespace {
constexpr const char* kHandKey = "WatchHand";
} // namespace

void VeltoBridge::awake() {
    // Handlers are registered before the service starts, so a message arriving during the launch
    // already finds its receiver.
    register_callbacks();
    ws::Log::debug("In VeltoBridge:Awake");
    startGestureService();
}

// The handler captures only the bridge, so the engine's copy of it for each
// call needs no heap; the plug-in's text is passed as it is.
template <void (VeltoBridge::*Callback)(const std::string&)>
void VeltoBridge::bind_callback(const char* name) {
    register_method(name, [this](const ws::MessageArg& arg) {
        // An argument that is not a string is converted first, so the handlers get text in either
        // case.
        if (const auto* text = std::get_if<std::string>(&arg)) {
            (this->*Callback)(*text);
        } else {
            (this->*Callback)(ws::message_string(arg));
        }
    });
}

void VeltoBridge::register_callbacks() {
    bind_callback<&VeltoBridge::OnSnap>("OnSnap");
    bind_callback<&VeltoBridge::OnFlick>("OnFlick");
    bind_callback<&VeltoBridge::OnTwist>("OnTwist");
    bind_callback<&VeltoBridge::OnTilt>("OnTilt");
    bind_callback<&VeltoBridge::OnNoVeltoBridgeFound>("OnNoVeltoBridgeFound");
    bind_callback<&VeltoBridge::NoWatchPaired>("NoWatchPaired");
}

void VeltoBridge::on_application_pause(bool paused) {
    if (paused) {
        ws::Log::debug("In VeltoBridge:ApplicationPaused");
        stopGestureService();
    } else {
        ws::Log::debug("In VeltoBridge:ApplicationResume");
        startGestureService();
    }
}

void VeltoBridge::on_application_quit() {
    ws::Log::debug("In VeltoBridge:ApplicationQuit");
    stopGestureService();
}

// Hands over this object's name, which must therefore be final before awake() runs; Singleton
// names the object before adding the component.
void VeltoBridge::startGestureService() { platform::OrrinBridge::launchService(world(), game_object().name()); }

void VeltoBridge::stopGestureService() { platform::OrrinBridge::stopService(world()); }

void VeltoBridge::UpdateWatchHand(bool UseLeftHand) { platform::OrrinBridge::updateHand(world(), UseLeftHand); }

// Any stored value other than 1 reads as not left.
bool VeltoBridge::StoredLeftHand() { return ws::Preferences::current().get_int(kHandKey) == 1; }

// Saves at once but does not tell the watch; that takes a call to UpdateWatchHand().
void VeltoBridge::StoreLeftHand(bool left) {
    ws::Preferences& prefs = ws::Preferences::current();
    prefs.set_int(kHandKey, left ? 1 : 0);
    prefs.save();
}

void VeltoBridge::SendHapticFeedbackToWatch(const std::string& pattern) {
    platform::OrrinBridge::vibrateWatch(world(), pattern);
}

void VeltoBridge::OnSnap(const std::string&) {
    // raise() loads the list anew, so if the last subscriber leaves after the empty() check, it
    // just calls nobody.
    if (!OnSnapEvent.empty()) OnSnapEvent.raise();
}

void VeltoBridge::OnFlick(const std::string&) {
    if (!OnFlickEvent.empty()) OnFlickEvent.raise();
}

void VeltoBridge::OnTwist(const std::string&) {
    if (!OnTwistEvent.empty()) OnTwistEvent.raise();
}

void VeltoBridge::OnTilt(const std::string& message) {
    if (OnTiltEvent.empty()) return; // nobody listens: not even parsed
    const auto values = platform::parse_tilt_text(message);
    if (!values) return;
    // Each axis comes as previous, then current: "0.1|0.3|0.5|0.4" raises OnTiltEvent(0.1, 0.3,
    // 0.5, 0.4). All four are floats, so a swapped order would still compile.
    const auto [prev_x, this_x, prev_y, this_y] = *values;
    OnTiltEvent.raise(prev_x, this_x, prev_y, this_y);
}

void VeltoBridge::OnNoVeltoBridgeFound(const std::string&) {
    if (!NoVeltoBridgeEvent.empty()) NoVeltoBridgeEvent.raise();
}

void VeltoBridge::NoWatchPaired(const std::string&) {
    if (!NoWatchEvent.empty()) NoWatchEvent.raise();
}

} // namespace Velto
