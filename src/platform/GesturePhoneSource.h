#pragma once
// GesturePhoneSource: a phone's browser as the wrist (PhoneServer), its
// orientation turned into the watch's tilt reports and gestures
// (MotionTilt). It is also the viewer's head-pose source while a phone is
// connected: the phone worn in the viewer turns the head.
//
// The server runs from open() until the source goes, also while the gesture
// service is stopped (the app paused, a menu without a watch controller):
// the phone stays connected, but what it sends then is not reported, as a
// watch reports nothing to a paused app.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/head_pose.h"
#include "src/platform/GestureSource.h"
#include "src/platform/MotionTilt.h"
#include "src/platform/PhoneServer.h"

namespace platform {

class GesturePhoneSource : public GestureSource, public ws::HeadPoseSource {
public:
    // Latency of a sample: from its arrival (and from the page's sensor
    // event) to the frame that reports it.
    struct Latency {
        std::uint64_t samples = 0;
        double arrival_sum = 0.0, arrival_max = 0.0; // seconds
        double page_sum = 0.0, page_max = 0.0;       // seconds, on the page's clock
        std::uint64_t page_samples = 0;              // with a page clock close to ours
    };

    explicit GesturePhoneSource(PhoneServer::Config config);
    ~GesturePhoneSource() override;

    // Starts the server (the certificate is made in `folder` on first use).
    // False, with `error` for the player, when it cannot listen.
    bool open(const std::filesystem::path& folder, std::string& error);
    bool opened() const { return server_.running(); }
    PhoneServer& server() { return server_; }
    const PhoneServer::Config& config() const { return config_; }

    std::string describe() const override;
    bool start(ws::World& world, double now) override;
    void stop() override;
    void poll(ws::World& world, double now, GestureReports& out) override;
    void vibrate(const std::string& pattern) override;
    void set_left_hand(bool left) override { motion_.set_left_hand(left); }
    bool live() const override { return server_.state() == PhoneServer::State::Connected; }

    // Takes what the phone sent; called once a frame (by the motion link and
    // by poll, whichever comes first).
    void pump(double now);

    bool head_pose(float& yaw_degrees, float& pitch_degrees) override;

    MotionTilt& motion() { return motion_; }
    MotionCalibrator& calibrator() { return calibrator_; }
    const Latency& latency() const { return latency_; }
    bool has_sample() const { return have_sample_; }
    const MotionSample& last_sample() const { return last_; }

    // The phone's angles as a motion sample.
    static MotionSample to_motion(const PhoneSample& s);

private:
    PhoneServer::Config config_;
    PhoneServer server_;
    MotionTilt motion_;
    MotionCalibrator calibrator_;
    std::vector<PhoneSample> samples_;
    GestureReports pending_;
    bool started_ = false;
    bool was_connected_ = false;
    double pumped_at_ = -1.0;
    bool have_sample_ = false;
    bool fresh_pose_ = false;
    MotionSample last_;
    Latency latency_;
};

} // namespace platform
