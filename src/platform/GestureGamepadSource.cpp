/*
 * Reads a controller's gyro and accelerometer through SDL, fuses them into pitch, roll and yaw in
 * degrees, and queues the reports made from them. poll() drives it: pump() finds or drops the
 * controller, runs the filter and fills pending_, which poll() then empties into the caller's
 * reports. Sampling and calibration go on even while the source is stopped; only the reports wait
 * for start().
 */
#include "src/platform/GestureGamepadSource.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "src/platform/LaunchState.h"

namespace platform {

namespace {
constexpr float kDegrees = 57.2957795f;
} // namespace

MotionSample GamepadMotion::update(const float gyro[3], const float accel[3], float dt) {
    // Gravity's pitch and roll: the front raised tips world-up towards -Z;
    // the right side lowered tips it towards -X.
    const float accel_pitch = std::atan2(-accel[2], accel[1]) * kDegrees;
    // Level gives 0; gravity split equally between -X and +Y gives 45 degrees.
    const float accel_roll = std::atan2(-accel[0], accel[1]) * kDegrees;
    MotionSample s;
    s.rate_pitch = gyro[0] * kDegrees;
    // Negated so that lowering the right side counts as positive, as in accel_roll; with opposite
    // signs the two would fight in the blend below.
    s.rate_roll = -gyro[2] * kDegrees;
    s.rate_yaw = gyro[1] * kDegrees;
    // The first sample takes gravity's angles whole, so the filter need not creep there from zero.
    // Gravity says nothing about heading, so yaw starts at 0.
    if (!started_) {
        started_ = true;
        pitch_ = accel_pitch;
        roll_ = accel_roll;
        yaw_ = 0.0f;
    } else {
        // The integrated gyro follows quick turns, while the small share of gravity's angle keeps
        // its drift from building up.
        pitch_ = kGyroWeight * (pitch_ + s.rate_pitch * dt) + (1.0f - kGyroWeight) * accel_pitch;
        roll_ = kGyroWeight * (roll_ + s.rate_roll * dt) + (1.0f - kGyroWeight) * accel_roll;
        // Adding 360 first keeps a small backward turn in range: 10 - 20 + 360 gives 350.
        yaw_ = std::fmod(yaw_ + s.rate_yaw * dt + 360.0f, 360.0f);
    }
    s.pitch = pitch_;
    s.roll = roll_;
    s.yaw = yaw_;
    return s;
}

GestureGamepadSource::~GestureGamepadSource() { close(); }

std::string GestureGamepadSource::describe() const {
    return pad_ ? "motion gamepad " + name_ : std::string("motion gamepad (none plugged in)");
}

// Succeeds without a controller too, since pump() keeps looking for one.
bool GestureGamepadSource::start(ws::World&, double) {
    started_ = true;
    pending_.clear();
    return true;
}

void GestureGamepadSource::stop() {
    started_ = false;
    pending_.clear();
}

void GestureGamepadSource::close() {
    if (!pad_) return;
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
}

void GestureGamepadSource::scan(ws::World&) {
    if (!sdl_ready_) {
        // Only beside a window: SDL's video is up then, and its events pump
        // the controllers' state.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        sdl_ready_ = true;
    }
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // A controller found without a gyro is not opened again.
        const int id = SDL_JoystickGetDeviceInstanceID(i);
        // Matched by instance id because device indexes shift as controllers come and go; one
        // plugged in again gets a new id and another try.
        if (std::find(without_gyro_.begin(), without_gyro_.end(), id) != without_gyro_.end()) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (!pad) continue;
        if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_GYRO) && SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) &&
            SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_GYRO, SDL_TRUE) == 0 &&
            SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE) == 0) {
            pad_ = pad;
            const char* n = SDL_GameControllerName(pad);
            name_ = n ? n : "controller";
            filter_.reset();
            // A negative time makes the next step's dt 0, so the gap since an earlier controller
            // is not integrated.
            last_read_ = -1.0;
            launch_state().input.WatchC = true; // a motion device plugged in plays this launch by watch
            ws::Log::debug("Motion gamepad plugged in: " + name_ + " (its gyro drives the watch reports)");
        } else {
            without_gyro_.push_back(id);
            SDL_GameControllerClose(pad);
        }
    }
}

void GestureGamepadSource::pump(ws::World& world, double now) {
    // A repeated call at the same time would blend and calibrate on one moment twice.
    if (pumped_at_ == now) return;
    pumped_at_ = now;
    if (pad_ && !SDL_GameControllerGetAttached(pad_)) {
        ws::Log::debug("Motion gamepad unplugged: " + name_);
        close();
        if (started_) pending_.add("NoWatchPaired");
    }
    if (!pad_) {
        if (now >= next_scan_) {
            next_scan_ = now + kScanPeriod;
            scan(world);
        }
        if (!pad_) return;
    }
    float gyro[3] = {0, 0, 0};
    float accel[3] = {0, 0, 0};
    if (SDL_GameControllerGetSensorData(pad_, SDL_SENSOR_GYRO, gyro, 3) != 0 ||
        SDL_GameControllerGetSensorData(pad_, SDL_SENSOR_ACCEL, accel, 3) != 0) {
        return;
    }
    const float dt = last_read_ < 0.0 ? 0.0f : static_cast<float>(now - last_read_);
    last_read_ = now;
    last_ = filter_.update(gyro, accel, dt);
    have_sample_ = true;
    if (calibrator_.step() == MotionCalibrator::Step::HoldStill || calibrator_.step() == MotionCalibrator::Step::Swing) {
        calibrator_.feed(last_, now);
    }
    if (started_ && now >= next_report_) {
        // Counted from now, so a late frame brings no burst of catch-up reports; the tiny slack
        // keeps rounding from pushing a due report to the next frame.
        next_report_ = now + 1.0 / kReportHz - 1e-6;
        motion_.report(last_, now, pending_);
    }
}

void GestureGamepadSource::poll(ws::World& world, double now, GestureReports& out) {
    pump(world, now);
    for (const std::string& text : pending_) out.add(text);
    pending_.clear();
}

} // namespace platform
