#pragma once
// The batting stage "Baseball_P1": a diamond with the home plate at the
// origin and the pitcher's mound up the +z axis, the outfield fence, the
// pitcher and the batter "Sam_B_b" with its bat, the one ball, the trigger
// volumes that judge a pitch and a batted ball, the camera rig "VRcam", the
// heads-up display, the call texts on "/Canvas/Panel_Next", the score card
// "/Canvas/Panel_Card", the game, quit and next panels, music and sounds.
//
// Every name and path that code looks up lives here once, with the scene
// values the builder sets on the components.

#include "engine/core/math.h"
#include "src/platform/SceneNames.h"

namespace ws {
class GameObject;
class World;
} // namespace ws

namespace scenes {

struct BaseballScene {
    static constexpr const char* kScene = scene_names::kBaseball;

    // Objects the components find by name or path.
    static constexpr const char* kManager = "Manager"; // the BaseBall_Controller
    static constexpr const char* kBatter = "Sam_B_b";
    static constexpr const char* kPitcher = "Pitcher";
    static constexpr const char* kBall = "Ball";
    static constexpr const char* kBat = "Bat";
    static constexpr const char* kRig = "VRcam";
    static constexpr const char* kCamera = "/VRcam/Main Camera";
    static constexpr const char* kWatch = "Watch_Controller";
    static constexpr const char* kUIManager = "UI_Manager";
    static constexpr const char* kCallsPanel = "/Canvas/Panel_Next";
    static constexpr const char* kCardPanel = "/Canvas/Panel_Card";
    static constexpr const char* kGamePanel = "/Canvas/Game";
    static constexpr const char* kQuitPanel = "/Canvas/Quit";
    static constexpr const char* kNextPanel = "/Canvas/Next";
    static constexpr const char* kHitEffect = "Baseball_HitEffect"; // template spawned at bat contacts
    static constexpr const char* kChalkDust = "Baseball_ChalkDust"; // where a batted ball first lands

    // Tags of the trigger volumes and of the bat's collider.
    static constexpr const char* kTagArea = "Area";
    static constexpr const char* kTagSwingZone = "SwingZone";
    static constexpr const char* kTagBat = "Bat";
    static constexpr const char* kTagHomeRun = "HomeRunZone";
    static constexpr const char* kTagHit = "HitZone";
    static constexpr const char* kTagFaul = "FaulZone";

    // Scene values.
    static constexpr int kGetBall = 10;       // pitches in a stage
    static constexpr int kUpLevelPoint = 300; // six hits (or three home runs) in a stage go up a level
    static constexpr int kStartLevel = 1;
    static constexpr int kStartNextStage = 1;
    // Past this level or stage the stages are done: the card shows " Next "
    // and Next leads home through the ball's GameOver (whose own bound, one
    // lower, then holds as well). From the start values a game is five
    // stages.
    static constexpr int kLastStage = 5;
    static constexpr float kReadyTime = 3.0f; // seconds of the start countdown
    // The batter's ball-bat distance before any contact: a usual contact's,
    // so the first swing of a stage keeps the camera where every later one
    // does (the controller moves the rig beside the ball only after a swing
    // whose last contact was closer than one frame's worth).
    static constexpr float kStartDh = 0.5f;

    // Layout, metres. The ball is released at the pitcher's hand and flies
    // to the plate at the release height; the batter stands on the
    // third-base side of the plate, facing it.
    static constexpr ws::Vector3 kRelease{0.0f, 1.05f, 17.0f};
    static constexpr ws::Vector3 kPitcherPos{0.35f, 0.25f, 17.6f}; // on the mound, facing the plate
    static constexpr ws::Vector3 kBatterPos{-0.95f, 0.0f, 0.0f};
    static constexpr ws::Vector3 kRigStart{0.55f, 1.75f, -5.2f};
    static constexpr float kFenceRadius = 45.0f; // from the plate, foul pole to foul pole
    static constexpr float kFenceHeight = 2.5f;
    static constexpr float kBallRadius = 0.1f;
    // With the launch forces of a batted ball acting for one physics step,
    // this light ball carries a perfect swing's forces over the fence four
    // times out of five, and a late swing's (weak forward, wide sideways)
    // mostly rolls into foul ground.
    static constexpr float kBallMass = 0.07f;

    // The pitch's height where it meets the bat, in three bands: a level-1
    // pitch crosses the plate between about 0.88 and 1.2 m, as its drift
    // draws; the band edges cut that span in thirds. A swing meets only a
    // pitch of its own band (the high, middle and low swings); the frame at
    // the plate shows the bands.
    static constexpr float kLowBandTop = 0.99f;
    static constexpr float kHighBandBottom = 1.09f;
    static constexpr float kBandFloor = 0.75f; // the frame's drawn extent
    static constexpr float kBandCeiling = 1.35f;
    // A batted ball has settled below this speed (m/s), or this long after
    // the contact whatever it does.
    static constexpr float kRestSpeed = 0.5f;
    static constexpr float kLongestFlight = 8.0f;
    static constexpr float kBallDrag = 0.3f;
};

// The objects the builder hands over to the components.
struct BaseballRefs {
    ws::GameObject* manager = nullptr;
    ws::GameObject* ball = nullptr;
    ws::GameObject* batter = nullptr;
    ws::GameObject* pitcher = nullptr;
    ws::GameObject* bat = nullptr;
    ws::GameObject* rig = nullptr;
    ws::GameObject* watch = nullptr;
    ws::GameObject* ui_manager = nullptr;
    ws::GameObject* calls = nullptr; // "/Canvas/Panel_Next"
    ws::GameObject* game = nullptr;
    ws::GameObject* quit = nullptr;
    ws::GameObject* next = nullptr;
};

void build_baseball_p1(ws::World& world);
void register_baseball_scenes(ws::World& world); // the stage and its effect template

} // namespace scenes
