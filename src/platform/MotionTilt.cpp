/*
 * Turns device orientation samples into the tilt and gesture messages the sports read, and works
 * out the calibration that scales them. MotionTilt measures each sample against a stored rest pose
 * and keeps the last tilt, so that a report carries both old and new values. MotionCalibrator is a
 * state machine that needs begin() first, then samples through feed(); its result reaches
 * MotionTilt only when a caller passes it to set_calibration().
 */
#include "src/platform/MotionTilt.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "src/platform/WatchProtocol.h"

namespace platform {

std::string MotionCalibration::to_text() const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << rest_pitch << ' ' << rest_roll << ' ' << sensitivity << ' ' << timing_offset;
    return out.str();
}

std::optional<MotionCalibration> MotionCalibration::from_text(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    MotionCalibration c;
    if (!(in >> c.rest_pitch >> c.rest_roll >> c.sensitivity >> c.timing_offset)) return std::nullopt;
    if (!std::isfinite(c.rest_pitch) || !std::isfinite(c.rest_roll) || std::fabs(c.rest_pitch) > 180.0f ||
        std::fabs(c.rest_roll) > 180.0f || !(c.sensitivity >= MotionTilt::kMinSensitivity) ||
        !(c.sensitivity <= MotionTilt::kMaxSensitivity) || !(c.timing_offset >= 0.0f) || !(c.timing_offset <= 1.0f)) {
        return std::nullopt;
    }
    c.calibrated = true;
    return c;
}

namespace {

// The difference of two angles, in -180..180.
float angle_delta(float a, float b) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 170 against -170
    // gives 340, then -20, the short way round.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float held(float v) { return std::clamp(v, -kMaxTiltValue, kMaxTiltValue); }

} // namespace

void MotionTilt::tilt_of(const MotionSample& s, float& x, float& y) const {
    // At sensitivity 2, a pitch 15 degrees above rest gives 15 * 2 / 10 = 3 units before the limit
    // is applied.
    const float k = calibration_.sensitivity / kDegreesPerUnit;
    x = held(angle_delta(s.pitch, calibration_.rest_pitch) * k);
    y = held(angle_delta(s.roll, calibration_.rest_roll) * k * (left_hand_ ? -1.0f : 1.0f));
}

void MotionTilt::report(const MotionSample& s, double now, GestureReports& out) {
    float x = 0.0f, y = 0.0f;
    tilt_of(s, x, y);
    // The first report has no predecessor and sends its own values as the previous ones, so no
    // jump from zero appears.
    const float px = reported_ ? x_ : x;
    const float py = reported_ ? y_ : y;
    std::string& text = out.next();
    text = "OnTilt ";
    append_tilt_text(text, px, x, py, y);
    x_ = x;
    y_ = y;
    reported_ = true;
    ++reports_;
    // Each axis has its own hold time, so a flick does not block a twist. A turn that stays fast
    // fires again once the hold has passed.
    const auto gesture = [&](float rate, double& until, const char* name) {
        if (std::fabs(rate) < kGestureRate || now < until) return;
        until = now + kGestureHold;
        out.add(name);
    };
    gesture(s.rate_pitch, flick_until_, "OnFlick");
    gesture(s.rate_roll, twist_until_, "OnTwist");
    gesture(s.rate_yaw, snap_until_, "OnSnap");
}

void MotionCalibrator::begin(double now) {
    step_ = Step::HoldStill;
    step_start_ = now;
    count_ = 0;
    sum_pitch_ = sum_roll_ = 0.0;
    failure_.clear();
}

void MotionCalibrator::feed(const MotionSample& s, double now) {
    if (step_ == Step::HoldStill) {
        if (count_ == 0) {
            min_pitch_ = max_pitch_ = s.pitch;
            min_roll_ = max_roll_ = s.roll;
        }
        min_pitch_ = std::min(min_pitch_, s.pitch);
        max_pitch_ = std::max(max_pitch_, s.pitch);
        min_roll_ = std::min(min_roll_, s.roll);
        max_roll_ = std::max(max_roll_, s.roll);
        sum_pitch_ += s.pitch;
        sum_roll_ += s.roll;
        ++count_;
        if (max_pitch_ - min_pitch_ > kStillSpread || max_roll_ - min_roll_ > kStillSpread) {
            // The sample that broke the limit is discarded with the others; the next one seeds the
            // extremes again because count_ is back at 0.
            begin(now); // it moved: the still part starts again
            return;
        }
        // Time alone is not enough: a sparse link must also deliver five samples before their mean
        // counts as the rest pose.
        if (now - step_start_ >= kStillSeconds && count_ >= 5) {
            result_ = MotionCalibration{};
            result_.rest_pitch = static_cast<float>(sum_pitch_ / count_);
            result_.rest_roll = static_cast<float>(sum_roll_ / count_);
            step_ = Step::Swing;
            step_start_ = now;
            min_pitch_ = max_pitch_ = result_.rest_pitch;
            peak_rate_ = 0.0f;
            peak_time_ = 0.0;
        }
        return;
    }
    if (step_ == Step::Swing) {
        min_pitch_ = std::min(min_pitch_, s.pitch);
        max_pitch_ = std::max(max_pitch_, s.pitch);
        if (std::fabs(s.rate_pitch) > peak_rate_) {
            peak_rate_ = std::fabs(s.rate_pitch);
            peak_time_ = now - step_start_;
        }
        tick(now);
    }
}

void MotionCalibrator::tick(double now) {
    if (step_ == Step::Swing && now - step_start_ >= kSwingSeconds) finish_swing();
}

void MotionCalibrator::finish_swing() {
    const float span = max_pitch_ - min_pitch_;
    if (span < kMinSwingDegrees) {
        step_ = Step::Failed;
        failure_ = "No full swing was seen: try again and swing the whole arm";
        return;
    }
    // An 80 degree swing gives 16 * 10 / 80 = 2; the smallest accepted, 30 degrees, would give
    // 5.33 and is held at 4.
    result_.sensitivity = std::clamp(kSwingSpan * MotionTilt::kDegreesPerUnit / span, MotionTilt::kMinSensitivity,
                                     MotionTilt::kMaxSensitivity);
    result_.calibrated = true;
    step_ = Step::Done;
}

std::string_view MotionCalibrator::prompt() const {
    switch (step_) {
    case Step::Idle: return "Calibrate: hold still, then one full swing";
    case Step::HoldStill: return "Hold still in your rest pose...";
    case Step::Swing: return "Swing now: one full swing";
    case Step::Done: return "Calibrated";
    // This view points into failure_, so it must not be kept past the next begin(), which clears
    // the string.
    case Step::Failed: return failure_;
    }
    return {};
}

} // namespace platform
