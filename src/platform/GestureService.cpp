/*
 * Collects callbacks from the gesture sources and from inject(), checks them, queues them and
 * sends them to the reply object at the start of a frame. Source texts go through poll_source()
 * and accept(), which parses them into a queue slot; inject() brings method and message already
 * split. deliver() then empties the queue into the world's messages. Nothing is polled or
 * delivered before launch_service() or after stop_service(), and stats_ counts what became of the
 * callbacks along the way.
 */
#include "src/platform/GestureService.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/platform/LaunchState.h"
#include "src/platform/MotionLink.h"

namespace platform {


uint64_t GestureService::Stats::dropped_total() const {
    // The uint64_t start value sets the type of the sum; a plain 0 would add up in int.
    return std::accumulate(dropped.begin(), dropped.end(), uint64_t{0});
}

GestureService::GestureService(std::unique_ptr<GestureSource> source) : source_(std::move(source)) {
    // A null source is replaced, so the rest of the class can use source_ without a test.
    if (!source_) source_ = std::make_unique<GestureOffSource>();
    ws::Log::debug("Watch gesture service: " + source_->describe());
}

GestureService::~GestureService() {
    if (!running_) return;
    source_->stop();
    for (auto& s : extra_) s->stop();
}

GestureSource& GestureService::add_source(std::unique_ptr<GestureSource> source) {
    GestureSource& s = *extra_.emplace_back(std::move(source));
    // update_hand() reaches only sources already in the list, so a newcomer is given the current
    // hand here. The returned reference survives growth of extra_, because the vector moves the
    // owning pointers and not the sources.
    s.set_left_hand(left_hand_);
    return s;
}

void GestureService::remove_source(GestureSource* source) {
    for (auto it = extra_.begin(); it != extra_.end(); ++it) {
        if (it->get() != source) continue;
        if (running_) source->stop();
        // Erasing destroys the source, so the pointer to it must be cleared first or
        // last_tilt_source() would dangle. A pointer that is not in extra_, the first source
        // included, is ignored.
        if (last_tilt_source_ == source) last_tilt_source_ = nullptr;
        extra_.erase(it);
        return;
    }
}

void GestureService::record(std::string method, std::string argument) {
    calls_.push_back({std::move(method), std::move(argument)});
    // The 257th call pushes out the oldest, which bounds the memory of a long run.
    if (calls_.size() > kKeptCalls) calls_.pop_front();
}

void GestureService::launch_service(ws::World& world, const std::string& reply_object) {
    record("launchService", reply_object);
    reply_object_ = reply_object;
    if (running_) return; // a second launch only changes the address
    running_ = true;
    const double now = world.time().unscaled_time;
    // Set on the first launch only, so recorded times keep counting from the same zero across a
    // stop and a relaunch.
    if (!origin_) origin_ = now;
    source_ok_ = source_->start(world, now);
    for (auto& s : extra_) s->start(world, now);
    ws::Log::debug("Watch gesture service started (" + source_->describe() + "), replies to \"" + reply_object +
                   "\"");
}

void GestureService::stop_service(ws::World&) {
    record("stopService", "");
    if (!running_) return;
    running_ = false;
    source_->stop();
    for (auto& s : extra_) s->stop();
    // Set again by the next launch from what start() returns; while false, frame_begin() skips the
    // first source but still polls the further ones.
    source_ok_ = false;
    if (recorder_) recorder_->flush();
    queued_ = 0; // a stopped plug-in sends nothing more
    ws::Log::debug("Watch gesture service stopped: " + stats_text());
}

std::string GestureService::stats_text() const {
    // Texts the source refused never reached accept(), so they are added to both received and
    // dropped. With 10 received, 9 taken, 1 malformed and 2 refused, the text starts "12 received,
    // 9 taken, 3 dropped".
    const uint64_t foreign = source_->refused();
    const uint64_t dropped = stats_.dropped_total() + stats_.over_budget + stats_.not_running + foreign;
    std::string out = std::to_string(stats_.received + foreign) + " received, " + std::to_string(stats_.taken) +
                      " taken, " + std::to_string(dropped) + " dropped";
    std::string reasons;
    const auto add = [&reasons](uint64_t n, std::string_view why) {
        if (n == 0) return;
        reasons += (reasons.empty() ? "" : ", ") + std::to_string(n) + " " + std::string(why);
    };
    add(foreign, "from another host");
    add(stats_.over_budget, "over a frame's budget");
    add(stats_.not_running, "while stopped");
    for (size_t i = 0; i < stats_.dropped.size(); ++i) add(stats_.dropped[i], watch_drop_name(static_cast<WatchDrop>(i)));
    return reasons.empty() ? out : out + " (" + reasons + ")";
}

void GestureService::update_hand(ws::World&, bool use_left_hand) {
    record("updateHand", use_left_hand ? "true" : "false");
    left_hand_ = use_left_hand;
    source_->set_left_hand(use_left_hand);
    for (auto& s : extra_) s->set_left_hand(use_left_hand);
    ws::Log::debug(std::string("Watch: worn on the ") + (use_left_hand ? "left" : "right") + " hand");
}

void GestureService::vibrate_watch(ws::World&, const std::string& pattern) {
    record("vibrateWatch", pattern);
    ++vibrations_;
    ws::Log::debug("Watch vibrates with pattern " + pattern);
    if (!running_) return;
    source_->vibrate(pattern);
    for (auto& s : extra_) s->vibrate(pattern);
}

// The text is checked before the running state, so a malformed callback counts under its drop
// reason even while stopped. Injected callbacks are neither written to the recorder nor noted as a
// tilt source.
bool GestureService::inject(const std::string& method, const std::string& message) {
    ++stats_.received;
    if (const auto reason = check_watch_callback(method, message)) {
        drop(*reason, message.empty() ? method : method + " " + message);
        return false;
    }
    if (!running_) {
        ++stats_.not_running;
        ws::Log::warning("Watch callback " + method + " dropped: the watch service is not running "
                         "(it starts with a scene that has a watch controller)");
        return false;
    }
    ++stats_.taken;
    WatchCallback& slot = next_slot();
    slot.method.assign(method);
    slot.message.assign(message);
    return true;
}

void GestureService::drop(WatchDrop reason, std::string_view text) {
    ++stats_.dropped[static_cast<size_t>(reason)];
    // The count is raised before the message is built, so the tenth logged drop is the one that
    // announces the silence. Counting in stats_ goes on regardless.
    if (logged_drops_ < kLoggedDrops) {
        ++logged_drops_;
        ws::Log::warning("Watch callback dropped (" + std::string(watch_drop_name(reason)) + "): \"" + ws::Log::excerpt(text) +
                         "\"" + (logged_drops_ == kLoggedDrops ? "; further drops are only counted" : ""));
    }
}

void GestureService::accept(const std::string& text, double now, const GestureSource* from) {
    ++stats_.received;
    WatchCallback& slot = next_slot();
    if (const auto reason = read_watch_datagram(text, slot)) {
        // The text was parsed straight into the queue's last slot; giving the slot back keeps a
        // half-filled callback from being delivered.
        --queued_;
        drop(*reason, text);
        return;
    }
    ++stats_.taken;
    if (slot.method == "OnTilt") last_tilt_source_ = from;
    // The raw text is recorded, not the parsed form. With the first launch at 12.0 and now at
    // 14.5, the line's time is 2.5.
    if (recorder_) recorder_->write(now - origin_.value_or(now), text);
}

// A reused slot still holds an old callback, so the caller must write both method and message. The
// reference holds only until the next call, which may grow the vector and move its elements.
WatchCallback& GestureService::next_slot() {
    if (queued_ == queue_.size()) queue_.emplace_back();
    return queue_[queued_++];
}

void GestureService::deliver(ws::World& world) {
    size_t first = 0;
    if (queued_ > kMaxCallbacksPerFrame) {
        // With 1030 queued, first is 6: slots 0 to 5, the oldest, are skipped and 6 to 1029 are
        // sent.
        first = queued_ - kMaxCallbacksPerFrame;
        stats_.over_budget += first;
    }
    // A receiver may stop the service (or inject): take the queue first.
    // The two buffers trade places and keep their strings, so neither
    // allocates once warm.
    const size_t count = queued_;
    batch_.swap(queue_);
    // Reset before the first send, so a receiver that calls inject() fills queue_ from slot 0 and
    // leaves the batch being read intact. What it adds goes out in the next frame.
    queued_ = 0;
    for (size_t i = first; i < count; ++i) {
        const WatchCallback& c = batch_[i];
        // Tested for each callback, because the receiver of the previous one may have stopped the
        // service; the rest of the batch is then discarded.
        if (!running_) break;
        // The message goes in a kept argument, whose string keeps its storage.
        std::get<std::string>(message_arg_).assign(c.message);
        // reply_object_ is read afresh for each callback, so a receiver that launches again under
        // another name redirects the remaining ones.
        if (world.send_message_to(reply_object_, c.method, message_arg_)) {
            ++stats_.delivered;
        } else {
            ++stats_.undelivered;
            if (logged_undelivered_ < kLoggedDrops) {
                ++logged_undelivered_;
                ws::Log::warning("Watch callback " + c.method + " has no receiver: no active object \"" +
                                 reply_object_ + "\" takes it");
            }
        }
    }
}

void GestureService::frame_begin(ws::World& world) {
    if (!running_) return;
    const double now = world.time().unscaled_time;
    const bool any_live = std::any_of(extra_.begin(), extra_.end(), [](const auto& s) { return s->live(); });
    // A placeholder gives way only while some further source is live; any other first source is
    // polled alongside them.
    if (source_ok_ && !(any_live && source_->placeholder())) poll_source(world, *source_, now);
    for (auto& s : extra_) poll_source(world, *s, now);
    // Flushed ahead of delivery, so this frame's callbacks have left the buffer before game code
    // reacts to them.
    if (recorder_) recorder_->flush();
    deliver(world);
}

void GestureService::poll_source(ws::World& world, GestureSource& source, double now) {
    // raw_ is shared by all sources, so it is emptied before each poll; otherwise one source's
    // texts would be accepted again under the next.
    raw_.clear();
    source.poll(world, now, raw_);
    for (const std::string& text : raw_) accept(text, now, &source);
}

bool add_gesture_service(ws::World& world, std::string_view watch_option, std::string& error) {
    std::unique_ptr<GestureSource> source = make_gesture_source(watch_option, error);
    // Returns before the world is touched, so a bad option replaces no system.
    if (!source) return false;
    GestureService& service = world.replace_system<GestureService>(std::move(source));
    const std::string& record = launch_state().input.watch_record_file;
    if (!record.empty()) {
        auto recorder = std::make_unique<GestureRecorder>();
        std::string record_error;
        if (recorder->open(record, record_error)) {
            service.set_recorder(std::move(recorder));
        } else {
            // A recording that cannot be opened is only logged: the service stays in place and the
            // function still returns true, leaving `error` to problems with the watch option.
            ws::Log::error("Watch recording: " + record_error);
        }
    }
    world.replace_system<MotionLink>();
    return true;
}

void record_watch_to(const std::string& file) { launch_state().input.watch_record_file = file; }

bool check_watch_record(std::string& error) {
    const std::string& file = launch_state().input.watch_record_file;
    if (file.empty()) return true;
    // The probe closes the file when it goes out of scope, and having no lines it logs no summary.
    GestureRecorder probe;
    return probe.open(file, error);
}

bool inject_watch_callback(ws::World& world, const std::string& method, const std::string& message) {
    GestureService* service = world.system<GestureService>();
    if (!service) {
        ws::Log::warning("Watch callback " + method + " dropped: this run has no watch gesture service");
        return false;
    }
    return service->inject(method, message);
}

} // namespace platform
