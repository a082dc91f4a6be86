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
    register_callbacks();
    ws::Log::debug("In VeltoBridge:Awake");
    startGestureService();
}

void VeltoBridge::register_callbacks() {
    const auto bind = [this](const char* name, void (VeltoBridge::*callback)(const std::string&)) {
        register_method(name, [this, callback](const ws::MessageArg& arg) { (this->*callback)(ws::message_string(arg)); });
    };
    bind("OnSnap", &VeltoBridge::OnSnap);
    bind("OnFlick", &VeltoBridge::OnFlick);
    bind("OnTwist", &VeltoBridge::OnTwist);
    bind("OnTilt", &VeltoBridge::OnTilt);
    bind("OnNoVeltoBridgeFound", &VeltoBridge::OnNoVeltoBridgeFound);
    bind("NoWatchPaired", &VeltoBridge::NoWatchPaired);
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

void VeltoBridge::startGestureService() { platform::OrrinBridge::launchService(world(), game_object().name()); }

void VeltoBridge::stopGestureService() { platform::OrrinBridge::stopService(world()); }

void VeltoBridge::UpdateWatchHand(bool UseLeftHand) { platform::OrrinBridge::updateHand(world(), UseLeftHand); }

bool VeltoBridge::StoredLeftHand() { return ws::Preferences::current().get_int(kHandKey) == 1; }

void VeltoBridge::StoreLeftHand(bool left) {
    ws::Preferences& prefs = ws::Preferences::current();
    prefs.set_int(kHandKey, left ? 1 : 0);
    prefs.save();
}

void VeltoBridge::SendHapticFeedbackToWatch(const std::string& pattern) {
    platform::OrrinBridge::vibrateWatch(world(), pattern);
}

void VeltoBridge::OnSnap(const std::string&) {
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
