#pragma once
// The bowling lane "Bowling_P1": the lane with its gutters and pit, the rack
// template of ten pins, the ball, the bowler, the pin setter with its sweep
// bar and carrier, the camera rig with the score keeper, the heads-up
// display and the panels of the game.
//
// This is the lane's contract: where things stand (BowlingLayout), the names,
// paths and tags that code looks up (BowlingScene), and the references the
// builder hands to the components it wires (BowlingScene::Refs). Nothing
// else writes these strings.

#include "src/shell/MenuManager4.h"
#include "src/platform/SceneNames.h"

namespace ws {
class Animator;
class Input;
class World;
} // namespace ws

class BowlingPlayerControl;
class PinSetterControl;

namespace scenes {

// Where things stand, for the builder, the tests and the tools that drive the lane.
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

struct BowlingScene {
    static constexpr const char* kName = scene_names::kBowling;

    // Objects, by the name or path code finds them with.
    static constexpr const char* kManager = MenuManager4::kSourceName; // the Bowling_Controller
    // The lane's regular-advertisement threshold (its orrinAds' PlayVideoCount):
    // the tidy step counts every roll, and a game of ten frames takes 12 to
    // 21 rolls, so one advertisement comes about once a game.
    static constexpr int kRollsPerAdvertisement = 20;
    static constexpr const char* kRig = "VRcam";              // the camera rig the controller moves
    static constexpr const char* kCamera = "Main Camera";     // on the rig: lens, listener, score keeper
    static constexpr const char* kCameraPath = "/VRcam/Main Camera";
    static constexpr const char* kMachine = "Pin_Setter";     // the PinSetterControl
    static constexpr const char* kCarrier = "pin_setter";     // the machine's child that lowers a rack
    static constexpr const char* kBowler = "Bowler";
    static constexpr const char* kBall = "Bowling_Ball";
    static constexpr const char* kHandBall = "HandBall";      // on the bowler: the ball until the release
    static constexpr const char* kRack = "PinGroup";
    static constexpr const char* kRackTemplate = "Bowling_PinGroup"; // the rack the pin setter instantiates
    static constexpr const char* kPinScatter = "Bowling_PinScatter"; // the burst of a strike, from the effect pool

    // The panels the pin setter opens, by their path on the canvas.
    static constexpr const char* kStrikePanelName = "Point";
    static constexpr const char* kSparePanelName = "Point2";
    static constexpr const char* kEndPanelName = "_Quit";
    static constexpr const char* kGamePanelName = "Panel_Game";
    static constexpr const char* kStrikePanel = "/Canvas/Point";
    static constexpr const char* kSparePanel = "/Canvas/Point2";
    static constexpr const char* kEndPanel = "/Canvas/_Quit";
    static constexpr const char* kGamePanel = "/Canvas/Panel_Game";

    // The score card, on a canvas of its own below the scene's canvas.
    static constexpr const char* kScoreCardCanvas = "ScoreCardCanvas";
    static constexpr const char* kScoreCard = "ScoreCard";
    static constexpr const char* kScoreCardPath = "/ScoreCardCanvas/ScoreCard";

    // Tags that collisions and lookups compare.
    static constexpr const char* kPinTag = "Pin";
    static constexpr const char* kBallTag = "BowlingBall";
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kMainCameraTag = "MainCamera";

    // What the builder hands over once it has built the lane.
    struct Refs {
        BowlingPlayerControl* keeper = nullptr; // the score keeper on the camera
        ws::Animator* strikePanel = nullptr;
        ws::Animator* sparePanel = nullptr;
        ws::Animator* endPanel = nullptr;
        ws::Animator* gamePanel = nullptr;
        PinSetterControl* setter = nullptr; // judges a ball that stops short
    };
};

// The lane's hint for the way the player bowls: the viewer's gaze and
// wrist, the watch, the desktop's keys beside the mouse, or the phone's
// touch alone.
const char* BowlingHint(const ws::Input* input, bool watch);

void register_bowling_templates(ws::World& world);
void build_bowling_p1(ws::World& world);

void register_bowling_scenes(ws::World& world); // the lane and the rack template

} // namespace scenes
