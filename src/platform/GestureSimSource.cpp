/*
 * Turns keys into the callback texts of a watch. Each poll first moves the tilt by the time since
 * the last poll, then queues the one-shot gestures, then adds a tilt report if one is due, so a
 * report holds the tilt of its own frame. start() sets the clock that both the movement and the
 * report schedule count from.
 */
#include "src/platform/GestureSimSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/platform/WatchProtocol.h"

namespace platform {

bool GestureSimSource::start(ws::World&, double now) {
    last_poll_ = now;
    next_report_ = now;
    reported_x_ = x_;
    reported_y_ = y_;
    ws::Log::debug("Watch simulator: I/K tilt X, J/L tilt Y, hold Space to swing, C centres, U snap, O flick, P twist");
    return true;
}

void GestureSimSource::move(const ws::Input& input, float dt) {
    if (input.get_key_down(kCentre)) {
        x_ = y_ = 0.0f;
        swing_phase_ = 0.0;
    }
    const float step = kTiltSpeed * dt;
    if (input.get_key(kUp)) x_ += step;
    if (input.get_key(kDown)) x_ -= step;
    if (input.get_key(kRight)) y_ += step;
    if (input.get_key(kLeft)) y_ -= step;
    if (input.get_key(kSwing)) {
        swing_phase_ += static_cast<double>(kSwingRate) * dt;
        x_ = kSwingAmplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * swing_phase_));
    }
    x_ = std::clamp(x_, -kTiltLimit, kTiltLimit);
    y_ = std::clamp(y_, -kTiltLimit, kTiltLimit);
}

void GestureSimSource::poll(ws::World& world, double now, GestureReports& out) {
    const float dt = static_cast<float>(std::max(0.0, now - last_poll_));
    last_poll_ = now;
    if (const ws::Input* input = ws::Input::of(world)) {
        move(*input, dt);
        if (input->get_key_down(kSnap)) out.add("OnSnap sim");
        if (input->get_key_down(kFlick)) out.add("OnFlick sim");
        if (input->get_key_down(kTwist)) out.add("OnTwist sim");
    }
    // One report a frame at most, so two never share a frame time.
    if (now + 1e-9 >= next_report_) {
        std::string& report = out.next();
        report = "OnTilt ";
        append_tilt_text(report, reported_x_, x_, reported_y_, y_);
        reported_x_ = x_;
        reported_y_ = y_;
        // Counting from the due time, not from now, keeps the average rate steady. Due at 1.00 but
        // polled at 1.20, the sum 1.05 is already past, so the next is 1.25 and the missed reports
        // are dropped.
        next_report_ += kReportPeriod;
        if (next_report_ <= now) next_report_ = now + kReportPeriod; // after a long frame
    }
}

} // namespace platform
