#pragma once
// The bowling lane "Bowling_P1": the lane with its gutters and pit, the rack
// template of ten pins, the ball, the bowler, the pin setter with its sweep
// bar and carrier, the camera rig "/VRcam/Main Camera" with the score keeper,
// the heads-up display and the panels of the game.

#include <string>

namespace ws {
class World;
}

namespace scenes {

// The rack template the pin setter instantiates.
inline const std::string kBowlingRackTemplate = "Bowling_PinGroup";

void register_bowling_templates(ws::World& world);
void build_bowling_p1(ws::World& world);

// Where things stand, for the tests and tools that drive the lane.
struct BowlingLayout {
    static constexpr float kLaneX = -0.6f;       // centre line of the lane
    static constexpr float kLaneHalfWidth = 0.525f;
    static constexpr float kFoulLineZ = 1.0f;
    // The controller starts its wait for the pins (and counts their crash)
    // once the camera rig, following the ball kRigBehindBowler back, passes
    // z 19: the head pin stands where the ball is then just short of it, so
    // the crash is heard as the ball meets the pins.
    static constexpr float kBowlerStartZ = -0.2f;
    static constexpr float kRigBehindBowler = 4.0f;
    static constexpr float kHeadPinZ = 23.0f;
    static constexpr float kDeckEndZ = kHeadPinZ + 1.0f;
    static constexpr float kPitBackZ = kDeckEndZ + 2.8f;
    static constexpr float kBallRadius = 0.11f;
    static constexpr float kBallMass = 1.6f;
    static constexpr float kPinMass = 0.25f;
};

void register_bowling_scenes(ws::World& world); // the lane and the rack template

} // namespace scenes
