/*
 * Pulls the phone's samples out of the server once per frame clock value and turns them into
 * gesture reports, calibration input and a head pose. Each sample becomes last_; while the source
 * is started it also goes through motion_ into pending_, which poll() hands over and empties.
 * head_pose() reads the same last_, so it works whether or not the source is started. Nothing is
 * served until open() has started the server.
 */
#include "src/platform/GesturePhoneSource.h"

#include <chrono>
#include <cmath>

#include "engine/core/log.h"
#include "src/platform/PhoneSecurity.h"

namespace platform {

namespace {

// Monotonic, so a change of the system time cannot distort the arrival lags; pump() subtracts each
// sample's arrival from it.
double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double wall_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A page clock further off ours than this is another device's clock: its
// sensor time says nothing about the link's delay.
constexpr double kSameClockMs = 2000.0;

} // namespace

GesturePhoneSource::GesturePhoneSource(PhoneServer::Config config) : config_(std::move(config)) {
    samples_.reserve(64);
}

GesturePhoneSource::~GesturePhoneSource() { server_.stop(); }

// A second call while the server runs succeeds at once and leaves certificate and port alone. An
// empty certificate means failure, with the reason already in `error`.
bool GesturePhoneSource::open(const std::filesystem::path& folder, std::string& error) {
    if (server_.running()) return true;
    config_.certificate = ensure_phone_certificate(folder, error);
    if (config_.certificate.empty()) return false;
    return server_.start(config_, error);
}

std::string GesturePhoneSource::describe() const {
    return "phone controller on https://" + config_.address + ":" +
           std::to_string(server_.running() ? server_.port() : config_.port);
}

bool GesturePhoneSource::start(ws::World&, double now) {
    // Runs before started_ is set, so the waiting samples update the pose and calibrator but make
    // no reports. It also marks this clock value as pumped, so a poll() at the same `now` takes
    // nothing more from the server.
    pump(now); // what came while stopped is not reported
    pending_.clear();
    started_ = true;
    return true;
}

void GesturePhoneSource::stop() {
    started_ = false;
    pending_.clear();
    // The means below divide by this count. The totals are not reset here, so each stop logs the
    // figures since the source was made.
    if (latency_.samples == 0) return;
    const auto ms = [](double s) { return std::to_string(static_cast<int>(std::lround(s * 1000.0))); };
    std::string text = "Phone controller: " + std::to_string(latency_.samples) + " reports; arrival to frame: mean " +
                       ms(latency_.arrival_sum / static_cast<double>(latency_.samples)) + " ms, max " +
                       ms(latency_.arrival_max) + " ms";
    if (latency_.page_samples > 0) {
        text += "; page to frame: mean " + ms(latency_.page_sum / static_cast<double>(latency_.page_samples)) +
                " ms, max " + ms(latency_.page_max) + " ms";
    }
    ws::Log::debug(text);
}

MotionSample GesturePhoneSource::to_motion(const PhoneSample& s) {
    MotionSample m;
    m.pitch = s.beta;
    m.roll = s.gamma;
    m.yaw = s.alpha;
    m.rate_pitch = s.rate_beta;
    m.rate_roll = s.rate_gamma;
    m.rate_yaw = s.rate_alpha;
    return m;
}

void GesturePhoneSource::pump(double now) {
    // Both callers pass the same frame clock, so an exact comparison is enough to make the second
    // call of a frame do nothing.
    if (pumped_at_ == now) return;
    pumped_at_ = now;
    samples_.clear();
    server_.take(samples_);
    const bool connected = server_.state() == PhoneServer::State::Connected;
    // Reported on the change from connected to not connected, so once for each loss.
    // was_connected_ is updated while stopped too, so a loss during a pause is not reported late.
    if (was_connected_ && !connected && started_) pending_.add("NoWatchPaired");
    was_connected_ = connected;
    if (samples_.empty()) return;
    const double steady = steady_seconds();
    const double wall = wall_ms();
    for (const PhoneSample& s : samples_) {
        last_ = to_motion(s);
        have_sample_ = true;
        fresh_pose_ = true;
        // The calibrator is fed in these two steps alone, and ahead of the started_ test, so
        // calibration also runs while the service is stopped.
        if (calibrator_.step() == MotionCalibrator::Step::HoldStill ||
            calibrator_.step() == MotionCalibrator::Step::Swing) {
            calibrator_.feed(last_, now);
        }
        if (!started_) continue;
        motion_.report(last_, now, pending_);
        ++latency_.samples;
        const double lag = steady - s.arrival;
        latency_.arrival_sum += lag;
        latency_.arrival_max = std::max(latency_.arrival_max, lag);
        const double page_lag = wall - s.page_time_ms;
        // page_lag is in milliseconds and the totals in seconds: a lag of 35 adds 0.035, while one
        // of 5000 is left out of the page figures but still counts in the arrival ones.
        if (std::fabs(page_lag) < kSameClockMs) {
            ++latency_.page_samples;
            latency_.page_sum += page_lag / 1000.0;
            latency_.page_max = std::max(latency_.page_max, page_lag / 1000.0);
        }
    }
}

void GesturePhoneSource::poll(ws::World&, double now, GestureReports& out) {
    pump(now);
    for (const std::string& text : pending_) out.add(text);
    pending_.clear();
}

void GesturePhoneSource::vibrate(const std::string& pattern) { server_.vibrate(pattern); }

bool GesturePhoneSource::head_pose(float& yaw_degrees, float& pitch_degrees) {
    // Each pose is given out once: a second call before a new sample arrives returns false and
    // leaves both outputs untouched.
    if (!have_sample_ || !fresh_pose_) return false;
    fresh_pose_ = false;
    // Alpha grows turning left; the head's yaw grows turning right. The rest
    // pose of the calibration is straight ahead.
    const MotionCalibration& c = motion_.calibration();
    yaw_degrees = -last_.yaw;
    // With a rest pitch of 40, a reading of 55 gives a head pitch of 15.
    pitch_degrees = last_.pitch - c.rest_pitch;
    return true;
}

} // namespace platform
