#pragma once
// MotionTilt: turns a real motion device's orientation into the watch's tilt
// reports and gestures, so that every sport reads a phone or a gamepad as it
// reads the watch. One report a sample:
//
//   tilt X = (pitch - rest pitch) * sensitivity / kDegreesPerUnit   (arm up +)
//   tilt Y = (roll - rest roll) * sensitivity / kDegreesPerUnit     (mirrored for the left hand)
//
// both held within kMaxTiltValue; the previous values of a report are the
// last report's current ones, as the watch sends them. A quick turn is a
// gesture: about the pitch axis a flick, about the roll axis a twist, about
// the yaw axis a snap (once each per kGestureHold).
//
// MotionCalibrator is the set-up a player does alone: hold still (the rest
// pose), then one full swing (the sensitivity that makes that swing span
// kSwingSpan units).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/platform/GestureReports.h"

namespace platform {

// One orientation reading of a device, in degrees and degrees a second.
struct MotionSample {
    float pitch = 0.0f; // the hand tipped up positive
    float roll = 0.0f;  // turned to the right positive
    float yaw = 0.0f;   // heading (0..360)
    float rate_pitch = 0.0f, rate_roll = 0.0f, rate_yaw = 0.0f;
};

struct MotionCalibration {
    float rest_pitch = 0.0f;
    float rest_roll = 0.0f;
    float sensitivity = 1.0f;
    float timing_offset = 0.0f; // seconds the link lags (boxing's judgement allows it)
    bool calibrated = false;

    // "rest_pitch rest_roll sensitivity offset", as the preference store keeps it.
    std::string to_text() const;
    static std::optional<MotionCalibration> from_text(const std::string& text);
};

class MotionTilt {
public:
    static constexpr float kDegreesPerUnit = 10.0f; // the wrist model turns ten degrees a unit
    static constexpr float kGestureRate = 600.0f;   // degrees a second that make a gesture
    static constexpr double kGestureHold = 0.4;     // seconds before the same gesture again
    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 4.0f;

    void set_calibration(const MotionCalibration& c) { calibration_ = c; }
    const MotionCalibration& calibration() const { return calibration_; }
    void set_left_hand(bool left) { left_hand_ = left; }
    bool left_hand() const { return left_hand_; }

    // Appends the tilt report (and any gesture) of `s`, taken at `now`.
    void report(const MotionSample& s, double now, GestureReports& out);
    // The tilt a sample gives, without reporting it.
    void tilt_of(const MotionSample& s, float& x, float& y) const;

    float x() const { return x_; }
    float y() const { return y_; }
    std::uint64_t reports() const { return reports_; }

private:
    MotionCalibration calibration_;
    bool left_hand_ = false;
    bool reported_ = false;
    float x_ = 0.0f, y_ = 0.0f;
    double flick_until_ = -1.0, twist_until_ = -1.0, snap_until_ = -1.0;
    std::uint64_t reports_ = 0;
};

class MotionCalibrator {
public:
    static constexpr double kStillSeconds = 1.5;   // the rest pose is held this long
    static constexpr float kStillSpread = 6.0f;    // degrees the pose may wander while still
    static constexpr double kSwingSeconds = 3.0;   // time given for the swing
    static constexpr float kSwingSpan = 16.0f;     // tilt units a full swing should cover
    static constexpr float kMinSwingDegrees = 30.0f; // less is no swing

    enum class Step { Idle, HoldStill, Swing, Done, Failed };

    void begin(double now);
    void cancel() { step_ = Step::Idle; }
    // Feeds one sample; moves through the steps.
    void feed(const MotionSample& s, double now);
    // Ends the swing step when its time is up even without samples.
    void tick(double now);

    Step step() const { return step_; }
    // The player's instruction for the step ("Hold still", "Swing now" ...).
    std::string_view prompt() const;
    // Done: the calibration found (its timing_offset is the caller's).
    const MotionCalibration& result() const { return result_; }
    // Seconds into the swing step at which its fastest turn came.
    double swing_peak_time() const { return peak_time_; }

private:
    void finish_swing();

    Step step_ = Step::Idle;
    double step_start_ = 0.0;
    float min_pitch_ = 0.0f, max_pitch_ = 0.0f, min_roll_ = 0.0f, max_roll_ = 0.0f;
    double sum_pitch_ = 0.0, sum_roll_ = 0.0;
    int count_ = 0;
    float peak_rate_ = 0.0f;
    double peak_time_ = 0.0;
    std::string failure_;
    MotionCalibration result_;
};

} // namespace platform
