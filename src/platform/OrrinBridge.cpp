/*
 * Forwards the game's watch calls to the world's OrrinPlugin, looked up afresh each time, so no
 * pointer is kept here. The four commands write a debug line first and then go through
 * plugin_or_warn(), so a call without a plug-in still leaves its trace in the log. Nothing is
 * queued: a command given before the plug-in exists is lost.
 */
#include "src/platform/OrrinBridge.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace platform {

namespace {

OrrinPlugin* plugin_or_warn(ws::World& world) {
    OrrinPlugin* p = OrrinBridge::plugin(world);
    if (!p) ws::Log::warning("OrrinBridge: no watch gesture service is running; the call goes nowhere");
    return p;
}

} // namespace

OrrinPlugin* OrrinBridge::plugin(ws::World& world) { return world.system<OrrinPlugin>(); }

// Asks plugin() directly, so a query without a plug-in stays silent instead of logging a warning.
bool OrrinBridge::left_hand(ws::World& world) {
    const OrrinPlugin* p = plugin(world);
    return p && p->left_hand();
}

void OrrinBridge::launchService(ws::World& world, const std::string& reply_object) {
    ws::Log::debug("OrrinBridge.launchService(\"" + reply_object + "\")");
    if (OrrinPlugin* p = plugin_or_warn(world)) p->launch_service(world, reply_object);
}

void OrrinBridge::stopService(ws::World& world) {
    ws::Log::debug("OrrinBridge.stopService()");
    if (OrrinPlugin* p = plugin_or_warn(world)) p->stop_service(world);
}

void OrrinBridge::updateHand(ws::World& world, bool use_left_hand) {
    ws::Log::debug(std::string("OrrinBridge.updateHand(") + (use_left_hand ? "true" : "false") + ")");
    if (OrrinPlugin* p = plugin_or_warn(world)) p->update_hand(world, use_left_hand);
}

void OrrinBridge::vibrateWatch(ws::World& world, const std::string& pattern) {
    ws::Log::debug("OrrinBridge.vibrateWatch(\"" + pattern + "\")");
    if (OrrinPlugin* p = plugin_or_warn(world)) p->vibrate_watch(world, pattern);
}

} // namespace platform
