#pragma once
// Golf_Player: the golfer. Every frame it follows the controller's Move:
// stands ready, turns the golfer and the camera rig around the ball to aim
// (at most 90 frames to each side of the set-up line), swings the club for
// the distance to go (the club meets the ball during the swing's pose), and
// keeps the rig looking at the ball in flight.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Animator;
}
class Golf_Controller;

class Golf_Player : public ws::Behaviour {
public:
    // The animator's bool parameters, one a pose.
    inline static const std::string kReady = "G_right_Ready";
    inline static const std::string kSlideRight = "G_right_Slide"; // turning left
    inline static const std::string kSlideLeft = "G_left_Slide";   // turning right
    inline static const std::string kShot = "G_right_Shot";
    inline static const std::string kChipshot = "G_right_Chipshot";
    inline static const std::string kPut = "G_right_Put";

    static constexpr float kTurnSpeed = 80.0f; // degrees a second
    static constexpr int kLeftLimit = -89;     // turning left stops below this count
    static constexpr int kRightLimit = 90;     // turning right stops at this count
    static constexpr float kPoseReturn = 0.2f; // a swing pose ends this much before its clips

    std::string_view type_name() const override { return "Golf_Player"; }

    ws::Animator* anim = nullptr;
    Golf_Controller* GC = nullptr; // found on "Player_Manager"
    ws::GameObject* GBO = nullptr; // scene: the ball
    ws::GameObject* VRcam = nullptr; // scene: the camera rig
    float AnimLength = 0.0f; // not used
    int AngleLimit = 0;      // frames turned: -1 a frame left, +1 right; 0 at each set-up
    std::string AniS = kReady;
    ws::Vector3 relativePos;
    ws::Quaternion rotation;

    void start() override;
    void update() override;
    void late_update() override;
    void on_disable() override;

    // Sets the pose AniPlay, and after the animator's clips (less 0.2 s)
    // returns to standing ready. A swing starts one on every frame until the
    // club meets the ball; each return then falls due in turn, so the
    // pending returns are kept as the span from the earliest due to the
    // latest, and the golfer is set ready on every frame of that span (the
    // frames the returns fall on), from late_update: no sequence is started
    // per frame, and a longer swing than the last needs no new room.
    void AniEnd(const std::string& AniPlay);

    // The swing pose for a distance to the hole.
    static const std::string& SwingFor(float flag_dist);

private:
    void ShowPose(const std::string& pose);
    void SetBool(const std::string& name, bool value);
    void Turn(float degrees);
    void StandReady();

    bool returning_ = false; // a swing's return to ready is pending
    double return_from_ = 0.0; // game time of the earliest pending return
    double return_until_ = 0.0; // and of the latest
};
