#pragma once
// Velto::VeltoBridge: the game's one link to the companion watch app's
// plug-in. It starts and stops the plug-in's gesture service with the app's
// life cycle, receives the plug-in's text callbacks by message name on its
// scene object, and raises them as typed events. Get it with
// VeltoBridge::Instance(world): the first call creates the object
// "(singleton) Velto.VeltoBridge", which survives scene loads.
//
// Callbacks (each takes one text message):
//   OnSnap, OnFlick, OnTwist        -> OnSnapEvent, OnFlickEvent, OnTwistEvent
//   OnTilt "prevX|thisX|prevY|thisY" -> OnTiltEvent(prevX, thisX, prevY, thisY)
//   OnNoVeltoBridgeFound            -> NoVeltoBridgeEvent (no companion app)
//   NoWatchPaired                   -> NoWatchEvent
// An event with no subscriber is not raised and its message is dropped; a
// tilt text that is not four numbers raises nothing.

#include <string>
#include <string_view>

#include "src/input/Singleton.h"
#include "src/input/VeltoEvent.h"

namespace Velto {

class VeltoBridge : public Singleton<VeltoBridge> {
public:
    static const char* full_type_name() { return "Velto.VeltoBridge"; }
    std::string_view type_name() const override { return "VeltoBridge"; }

    // In declaration order.
    Event<> NoWatchEvent;
    Event<> NoVeltoBridgeEvent;
    Event<> OnSnapEvent;
    Event<> OnFlickEvent;
    Event<> OnTwistEvent;
    Event<float, float, float, float> OnTiltEvent; // prevTiltX, thisTiltX, prevTiltY, thisTiltY

    // Requests to the watch.
    void UpdateWatchHand(bool UseLeftHand);
    // The hand the player chose to wear the watch on (the preference
    // "WatchHand", 1: left); a scene's watch controller hands it to the
    // plug-in when it starts.
    static bool StoredLeftHand();
    static void StoreLeftHand(bool left);
    void SendHapticFeedbackToWatch(const std::string& pattern);

    // The plug-in's callbacks, also reached by their names as messages.
    void OnSnap(const std::string& message);
    void OnFlick(const std::string& message);
    void OnTwist(const std::string& message);
    void OnTilt(const std::string& message);
    void OnNoVeltoBridgeFound(const std::string& message);
    void NoWatchPaired(const std::string& message);

    void awake() override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;

private:
    void startGestureService();
    void stopGestureService();
    void register_callbacks();
    template <void (VeltoBridge::*Callback)(const std::string&)>
    void bind_callback(const char* name);

    // The plug-in class the phone build reaches; the desktop layer knows it
    // (platform::OrrinBridge), so this stays unused.
    std::string androidClass;
};

} // namespace Velto
