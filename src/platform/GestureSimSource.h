#pragma once
// GestureSimSource: a virtual wrist at the desk, so that every sport can be
// played in watch mode without a watch. Tilt X and Y run from -10 to 10 and
// stay where they are left, like a wrist held still.
//
//   I / K      tilt X up / down         (raise the arm, swing it down)
//   J / L      tilt Y left / right
//   Space      while held: a steady swing of X (running, quick strokes)
//   C          back to the centre (0, 0)
//   U  O  P    snap, flick, twist
//
// A tilt report goes out at a steady 20 a second, also while the wrist is
// still (then its change is 0), as a watch does.

#include "engine/input/input.h"
#include "src/platform/GestureSource.h"

namespace platform {

class GestureSimSource : public GestureSource {
public:
    static constexpr double kReportPeriod = 0.05; // seconds between tilt reports
    static constexpr float kTiltSpeed = 20.0f;    // tilt units a second while a key is held
    static constexpr float kTiltLimit = 10.0f;
    static constexpr float kSwingAmplitude = 8.0f;
    static constexpr float kSwingRate = 1.5f;     // swings a second

    static constexpr ws::KeyCode kUp = ws::KeyCode::I;
    static constexpr ws::KeyCode kDown = ws::KeyCode::K;
    static constexpr ws::KeyCode kLeft = ws::KeyCode::J;
    static constexpr ws::KeyCode kRight = ws::KeyCode::L;
    static constexpr ws::KeyCode kSwing = ws::KeyCode::Space;
    static constexpr ws::KeyCode kCentre = ws::KeyCode::C;
    static constexpr ws::KeyCode kSnap = ws::KeyCode::U;
    static constexpr ws::KeyCode kFlick = ws::KeyCode::O;
    static constexpr ws::KeyCode kTwist = ws::KeyCode::P;

    std::string describe() const override { return "simulated wrist (keys I J K L, Space, C, U O P)"; }
    bool start(ws::World& world, double now) override;
    void stop() override {}
    void poll(ws::World& world, double now, GestureReports& out) override;

    float tilt_x() const { return x_; }
    float tilt_y() const { return y_; }

private:
    void move(const ws::Input& input, float dt);

    float x_ = 0.0f, y_ = 0.0f;
    float reported_x_ = 0.0f, reported_y_ = 0.0f;
    double last_poll_ = 0.0;
    double next_report_ = 0.0;
    double swing_phase_ = 0.0; // in swings
};

} // namespace platform
