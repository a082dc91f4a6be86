#pragma once
// GestureSource: where the desktop gesture service gets the companion app's
// callbacks from. The program option --watch chooses one:
//
//   off          no companion app: every launch is answered with
//                "OnNoVeltoBridgeFound", and nothing else arrives
//   sim          a virtual wrist moved with keys (GestureSimSource)
//   udp[:PORT]   datagrams from the companion app on 127.0.0.1
//                (GestureUdpSource, port 47810 unless given)
//   replay:FILE  a recorded file of timed callbacks (GestureReplaySource)
//   phone[:[ADDRESS:]PORT]  a phone's browser (GesturePhoneSource), on all
//                the machine's addresses unless one is given, port 47811
//                unless given (0: any free port)
//
// A source only produces raw callback texts ("METHOD MESSAGE"); the service
// checks every one of them and delivers the good ones.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/platform/GestureReports.h"

namespace ws {
class World;
}

namespace platform {

class GestureSource {
public:
    virtual ~GestureSource() = default;

    // What the log says the source is ("udp on 127.0.0.1:47810").
    virtual std::string describe() const = 0;
    // The service was launched at frame-clock time `now`. False when the
    // source cannot run; it has logged why.
    virtual bool start(ws::World& world, double now) = 0;
    virtual void stop() = 0;
    // Appends the callback texts that arrived since the last poll, oldest
    // first. Called once a frame, on the main thread, while started. Never
    // blocks.
    virtual void poll(ws::World& world, double now, GestureReports& out) = 0;
    // The game asked the watch to vibrate with this pattern.
    virtual void vibrate(const std::string& pattern) {}
    // Datagrams the source refused before handing anything on (a UDP
    // source: those from another host), for the service's counts.
    virtual uint64_t refused() const { return 0; }
    // The hand the watch is worn on (the plug-in's updateHand); a motion
    // device mirrors its tilt for the left.
    virtual void set_left_hand(bool left) {}
    // A device is there and reporting now (a phone connected, a gamepad
    // plugged in); a placeholder source stays quiet beside a live one.
    virtual bool live() const { return false; }
    virtual bool placeholder() const { return false; }
};

// No companion app on this desktop.
class GestureOffSource : public GestureSource {
public:
    std::string describe() const override { return "off (no companion app)"; }
    bool placeholder() const override { return true; }
    bool start(ws::World& world, double now) override;
    void stop() override {}
    void poll(ws::World& world, double now, GestureReports& out) override;

private:
    bool answer_pending_ = false;
};

// The --watch option, read.
struct WatchOption {
    enum class Kind { Off, Sim, Udp, Replay, Phone };
    Kind kind = Kind::Off;
    int port = 0;     // Udp, Phone: 0 means any free port
    std::string address; // Phone: where to listen
    std::string file; // Replay
};

// Reads "off", "sim", "udp", "udp:PORT" (0..65535), "replay:FILE", "phone",
// "phone:PORT" or "phone:ADDRESS:PORT". On a bad
// value returns nullopt and sets `error` to a message for the player.
std::optional<WatchOption> parse_watch_option(std::string_view text, std::string& error);

// The source an option asks for; a replay file is read and checked here. On
// a bad option or file returns null and sets `error`.
std::unique_ptr<GestureSource> make_gesture_source(const WatchOption& option, std::string& error);
std::unique_ptr<GestureSource> make_gesture_source(std::string_view option, std::string& error);

} // namespace platform
