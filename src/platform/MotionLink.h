#pragma once
// MotionLink: the real motion devices beside the watch link, in one world.
// It keeps the phone controller (GesturePhoneSource: its server, pairing and
// listening address) and the motion gamepad (GestureGamepadSource) attached
// to the gesture service, restores the player's choices from the preference
// store at the first frame, runs the calibration, and gives a connected
// phone to the viewer as its head-pose source.
//
// Kept in the preference store (ours, not the options screen's):
//   "MotionSource"        "phone" while the player has the phone controller on
//   "PhonePairing"        the SHA-256 of the current pairing token (never the token)
//   "PhoneAddress"        the address listened on ("0.0.0.0": all)
//   ("WatchHand", the wearing hand, is the bridge's: Velto::VeltoBridge)
//   "MotionCal_phone", "MotionCal_gamepad"   rest pose, sensitivity, timing offset
//
// Pairing a phone (its first connection) or plugging a motion gamepad in
// turns watch control on for the launch; the control mode itself is never
// saved.

#include <string>
#include <vector>

#include "engine/core/system.h"
#include "src/platform/MotionTilt.h"

namespace ws {
class World;
}

namespace platform {

class GesturePhoneSource;
class GestureGamepadSource;
class GestureService;

class MotionLink : public ws::System {
public:
    static constexpr const char* kPrefSource = "MotionSource";
    static constexpr const char* kPrefPairing = "PhonePairing";
    static constexpr const char* kPrefAddress = "PhoneAddress";
    static constexpr const char* kPrefCalibration = "MotionCal_"; // + "phone" or "gamepad"
    static constexpr const char* kAllAddresses = "0.0.0.0";

    enum class Device { None, Phone, Gamepad };

    static MotionLink* of(ws::World& world);
    std::string_view system_name() const override { return "MotionLink"; }
    void frame_begin(ws::World& world) override;

    // The phone controller: on starts its server (a stored choice of the
    // player; off by default), off stops it. False, with `error`, when it
    // cannot listen.
    bool set_phone_on(ws::World& world, bool on, std::string& error);
    bool phone_on() const;
    GesturePhoneSource* phone() { return phone_; }
    GestureGamepadSource* gamepad() { return gamepad_; }

    // A new pairing: a fresh token, the old one revoked (its phone
    // disconnected). The address to open, with the token; empty when the
    // phone controller is off.
    std::string new_pairing(ws::World& world);
    // This launch's pairing address (the token is shown only in the launch
    // that made it); empty when none was made.
    const std::string& pairing_url() const { return pairing_url_; }
    bool paired() const;

    // Where the server listens; the choice is stored and the server moves.
    void set_listen_address(ws::World& world, const std::string& address);
    std::string listen_address() const;
    // The address a phone on the network reaches (the listened one, or the
    // first of the machine's network addresses when listening on all).
    std::string reachable_address() const;
    // This machine's IPv4 addresses, loopback last.
    static std::vector<std::string> local_addresses();

    // The device that reports now (phone before gamepad), its calibration
    // and its one-line state for the options screen.
    Device active_device() const;
    std::string status_text() const;
    // Starts the calibration of the active device; false when there is none.
    bool begin_calibration(double now);
    MotionCalibrator* calibrator();
    MotionTilt* active_motion();
    // The active device's latest orientation, for the "swing now" check.
    bool last_sample(MotionSample& out) const;

    static std::string device_name(Device d);

private:
    // The active device's parts (all null without one).
    struct Active {
        MotionTilt* motion = nullptr;
        MotionCalibrator* calibrator = nullptr;
        const MotionSample* sample = nullptr;
    };
    Active active() const;
    void first_frame(ws::World& world);
    GestureService* service(ws::World& world);
    bool open_phone(ws::World& world, std::string& error);
    void finish_calibration(Device d, MotionCalibrator& c);
    void follow_viewer(ws::World& world);
    void release_head(ws::World& world);
    std::string url_for(const std::string& token) const;
    void drop_phone(ws::World& world); // one the link added

    bool started_ = false;
    GesturePhoneSource* phone_ = nullptr;
    bool phone_owned_by_link_ = false; // added by us, not the --watch source
    GestureGamepadSource* gamepad_ = nullptr;
    bool phone_was_connected_ = false;
    bool pad_was_connected_ = false;
    bool head_from_phone_ = false;
    std::string pairing_url_;
    std::string address_ = kAllAddresses;
};

} // namespace platform
