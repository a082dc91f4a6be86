#pragma once
// GestureGamepadSource: a game controller's gyroscope and accelerometer
// (through SDL's game controller sensors) as the wrist. GamepadMotion turns
// the raw readings into an orientation (a complementary filter: the gyro's
// turn, drawn slowly towards the accelerometer's gravity), and MotionTilt
// turns that into the watch's tilt reports at kReportHz.
//
// It looks for a controller with a gyro every kScanPeriod while the window
// runs (a headless run has no SDL and no controllers); plugging one in is
// logged and switches the launch to watch control; unplugging is logged and
// answered with "NoWatchPaired".
//
// SDL's axes, the controller held in front of the player: +X right, +Y up,
// +Z towards the player; gyro in radians a second about those axes, the
// accelerometer in m/s^2 (at rest it reads +9.8 on Y).

#include <string>
#include <vector>

#include "src/platform/GestureSource.h"
#include "src/platform/MotionTilt.h"

struct _SDL_GameController;

namespace platform {

class GamepadMotion {
public:
    static constexpr float kGyroWeight = 0.98f; // the rest of each step follows gravity

    // One reading, `dt` seconds after the last.
    MotionSample update(const float gyro[3], const float accel[3], float dt);
    void reset() { started_ = false; }

private:
    bool started_ = false;
    float pitch_ = 0.0f, roll_ = 0.0f, yaw_ = 0.0f;
};

class GestureGamepadSource : public GestureSource {
public:
    static constexpr double kReportHz = 30.0;
    static constexpr double kScanPeriod = 0.5;

    ~GestureGamepadSource() override;

    std::string describe() const override;
    bool start(ws::World& world, double now) override;
    void stop() override;
    void poll(ws::World& world, double now, GestureReports& out) override;
    void set_left_hand(bool left) override { motion_.set_left_hand(left); }
    bool live() const override { return pad_ != nullptr; }

    // Looks for, reads and lets go of the controller; once a frame.
    void pump(ws::World& world, double now);

    bool connected() const { return pad_ != nullptr; }
    const std::string& name() const { return name_; }
    MotionTilt& motion() { return motion_; }
    MotionCalibrator& calibrator() { return calibrator_; }
    bool has_sample() const { return have_sample_; }
    const MotionSample& last_sample() const { return last_; }

private:
    void scan(ws::World& world);
    void close();

    _SDL_GameController* pad_ = nullptr;
    bool sdl_ready_ = false;
    std::string name_;
    std::vector<int> without_gyro_; // SDL instance ids of controllers without motion sensors
    GamepadMotion filter_;
    MotionTilt motion_;
    MotionCalibrator calibrator_;
    GestureReports pending_;
    bool started_ = false;
    double pumped_at_ = -1.0;
    double next_scan_ = 0.0;
    double last_read_ = -1.0;
    double next_report_ = 0.0;
    bool have_sample_ = false;
    MotionSample last_;
};

} // namespace platform
