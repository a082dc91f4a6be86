#pragma once
// OrrinBridge: the companion app's watch plug-in as the game calls it. On the
// phone these are the four static methods of the plug-in class
// "watch.velto.veltoandroidplugin.OrrinBridge"; on the desktop they go to the
// world's OrrinPlugin (the gesture service), which answers through the
// world's messages by name, on the main thread, like the plug-in does.
//
// The phone's calls also pass the current activity first; the desktop has
// none, so only the arguments after it remain.

#include <string>
#include <string_view>

#include "engine/core/system.h"

namespace ws {
class World;
}

namespace platform {

// What serves the plug-in's four calls in a world. Replies are callbacks
// ("OnTilt", "OnSnap" ...) sent by name to the object that launch_service
// received.
class OrrinPlugin : public ws::System {
public:
    virtual void launch_service(ws::World& world, const std::string& reply_object) = 0;
    virtual void stop_service(ws::World& world) = 0;
    virtual void update_hand(ws::World& world, bool use_left_hand) = 0;
    virtual void vibrate_watch(ws::World& world, const std::string& pattern) = 0;
    // The hand the plug-in was last told (updateHand); the right at first.
    virtual bool left_hand() const { return false; }
};

class OrrinBridge {
public:
    static constexpr std::string_view kClassName = "watch.velto.veltoandroidplugin.OrrinBridge";

    // Each call logs itself ("OrrinBridge.launchService ..."). With no plug-in
    // in the world the call does nothing else but a warning line.
    static void launchService(ws::World& world, const std::string& reply_object);
    static void stopService(ws::World& world);
    static void updateHand(ws::World& world, bool use_left_hand);
    static void vibrateWatch(ws::World& world, const std::string& pattern);

    static OrrinPlugin* plugin(ws::World& world);
    // The hand the world's plug-in keeps (false without one).
    static bool left_hand(ws::World& world);
};

} // namespace platform
