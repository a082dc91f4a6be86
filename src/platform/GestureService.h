#pragma once
// GestureService: the watch plug-in on the desktop. It serves the four
// OrrinBridge calls and hands the companion app's callbacks to the game.
//
// launchService(name) starts its source and remembers `name`: every callback
// that arrives from then on is sent by that name, through the world's
// messages, on the main thread, in arrival order, at the start of a frame
// (the input phase). stopService stops the source; nothing arrives until the
// next launch. Every callback text is checked first (WatchProtocol.h): bad
// ones are dropped and counted, and the first few are logged with the reason.
//
// The input script's "watch METHOD MESSAGE" goes through inject(), the same
// check and the same queue. Add the service to the world after ws::Input, so
// that the simulator sees this frame's keys.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/message.h"
#include "src/platform/GestureRecorder.h"
#include "src/platform/GestureSource.h"
#include "src/platform/OrrinBridge.h"
#include "src/platform/WatchProtocol.h"

namespace platform {

class GestureService : public OrrinPlugin {
public:
    // Bad callbacks logged one by one; later ones are only counted.
    static constexpr int kLoggedDrops = 10;
    // Good callbacks delivered in one frame at most. Beyond it the newest
    // are kept: a late tilt report is worth less than the current one.
    static constexpr size_t kMaxCallbacksPerFrame = 1024;

    struct Stats {
        uint64_t received = 0;    // callback texts from the source or inject()
        uint64_t delivered = 0;   // reached a receiver
        uint64_t undelivered = 0; // good, but no object of the reply name took it
        uint64_t not_running = 0; // injected while the service was stopped
        uint64_t taken = 0;       // good, queued for delivery
        uint64_t over_budget = 0; // good, but older than a frame's newest kMaxCallbacksPerFrame
        std::array<uint64_t, static_cast<size_t>(WatchDrop::Count)> dropped{};
        uint64_t dropped_total() const;
    };

    // One call of the plug-in, as made ("launchService", "(singleton) ...").
    struct Call {
        std::string method;
        std::string argument;
        bool operator==(const Call&) const = default;
    };

    explicit GestureService(std::unique_ptr<GestureSource> source);
    ~GestureService() override;

    std::string_view system_name() const override { return "GestureService"; }
    void frame_begin(ws::World& world) override;

    void launch_service(ws::World& world, const std::string& reply_object) override;
    void stop_service(ws::World& world) override;
    void update_hand(ws::World& world, bool use_left_hand) override;
    void vibrate_watch(ws::World& world, const std::string& pattern) override;

    // A callback as if the companion app had sent it, delivered at the start
    // of the next frame. False (with a log line) when it is refused: a bad
    // callback, or the service is not running.
    bool inject(const std::string& method, const std::string& message);

    bool running() const { return running_; }
    const std::string& reply_object() const { return reply_object_; }
    const Stats& stats() const { return stats_; }
    // "N received, M taken, K dropped (reasons)", the source's refusals
    // included; logged when the service stops and by the script's dump.
    std::string stats_text() const;
    // The latest plug-in calls, oldest first (the last kKeptCalls).
    static constexpr size_t kKeptCalls = 256;
    const std::deque<Call>& calls() const { return calls_; }
    size_t vibration_count() const { return vibrations_; }
    GestureSource& source() { return *source_; }

    // A further live source beside the one --watch chose (a phone paired,
    // a gamepad looked for); polled after it, started and stopped with the
    // service. While any further source is live, a placeholder first
    // source (off) stays quiet.
    GestureSource& add_source(std::unique_ptr<GestureSource> source);
    void remove_source(GestureSource* source);
    // Every good callback of a source is also written to this recording.
    void set_recorder(std::unique_ptr<GestureRecorder> recorder) { recorder_ = std::move(recorder); }
    GestureRecorder* recorder() { return recorder_.get(); }
    bool left_hand() const override { return left_hand_; }
    // The source that delivered the latest tilt report (null before one).
    const GestureSource* last_tilt_source() const { return last_tilt_source_; }

private:
    void record(std::string method, std::string argument);
    void accept(const std::string& text, double now, const GestureSource* from);
    void poll_source(ws::World& world, GestureSource& source, double now);
    void drop(WatchDrop reason, std::string_view text);
    void deliver(ws::World& world);

    std::unique_ptr<GestureSource> source_;
    std::vector<std::unique_ptr<GestureSource>> extra_;
    std::unique_ptr<GestureRecorder> recorder_;
    std::optional<double> origin_; // frame clock of the first launch (the recording's zero)
    bool left_hand_ = false;
    const GestureSource* last_tilt_source_ = nullptr;
    std::string reply_object_;
    bool running_ = false;
    bool source_ok_ = false;
    GestureReports raw_;
    // The queue's first queued_ slots wait; the slots after them keep their
    // strings' storage for the next callbacks.
    WatchCallback& next_slot();
    std::vector<WatchCallback> queue_;
    size_t queued_ = 0;
    std::vector<WatchCallback> batch_; // the frame's callbacks being delivered
    ws::MessageArg message_arg_{std::string()};
    std::deque<Call> calls_;
    size_t vibrations_ = 0;
    Stats stats_;
    int logged_drops_ = 0;
    int logged_undelivered_ = 0;
};

// Adds the gesture service that the --watch option asks for to a world (after
// its ws::Input). False, with `error` set for the player, on a bad option or
// an unreadable replay file; the world is then left without one.
bool add_gesture_service(ws::World& world, std::string_view watch_option, std::string& error);

// --watch-record FILE: every world's gesture service made from now on writes
// its live callbacks there. Empty: no recording.
void record_watch_to(const std::string& file);
// Whether the recording file can be written (made empty); the message for
// the player when it cannot.
bool check_watch_record(std::string& error);

// The input script's "watch METHOD MESSAGE": a callback through the world's
// gesture service, as if the companion app had sent it. False, with a log
// line, when it is refused or the world has no service.
bool inject_watch_callback(ws::World& world, const std::string& method, const std::string& message);

} // namespace platform
