#pragma once
// The running scenes: the run "Running_P3" (also opened as "Running_p3")
// and its run menu "Running_Result".
//
// The run: two track segments of kSegmentLength laid end to end, each with
// its trigger volume just past its own end, its obstacles and coins (pooled
// children, re-placed when the segment leapfrogs) and a speed pickup; water
// on both sides that scrolls, walking figures, the runner with its two
// models, the camera that follows it, the heads-up display with the life
// bar and the game-over panel, a Game_Manager (a second one removes itself)
// and the watch controller.
//
// The run menu: the two runner models on a podium, the purse, the total
// distance, mission 0 with its progress, reward and replace buttons, the
// runner choice with its price, the start and end buttons, a Game_Manager
// and the advertisement check.

#include <array>

namespace ws {
class World;
}
class Running_Controller;
class UI_Running;
class Track;
class MenuMenu;
class PlayerSpawn;

namespace scenes {

// The scene values of the run, for the builders, tests and tools.
struct RunningLayout {
    // Runner (Running_Controller).
    static constexpr float kMinSpeed = 3.0f;
    static constexpr float kMaxSpeed = 10.0f;
    static constexpr float kLaneSpeed = 10.0f;   // a lane change takes 0.1 s
    static constexpr float kLaneOffset = 1.0f;   // lanes at x = -1, 0, 1, where the track places things
    static constexpr float kJumpHeight = 1.2f;
    static constexpr float kJumpLength = 5.0f;
    static constexpr float kSlideLength = 5.0f;
    static constexpr float kInvincibleTime = 2.0f;
    static constexpr float kSpeedTime = 3.0f;
    static constexpr float kStartZ = 2.0f;
    // The runner's box: feet at its origin; a slide keeps the centre and
    // quarters the height.
    static constexpr float kRunnerWidth = 0.5f;
    static constexpr float kRunnerHeight = 1.6f;
    static constexpr float kRunnerDepth = 0.4f;

    // Track (per segment).
    static constexpr int kSegments = 2; // the leapfrog of 2 x kSegmentLength assumes two
    static constexpr int kSegmentLength = 100;
    static constexpr float kTriggerPastEnd = 3.0f; // the runner has left the segment when it passes
    static constexpr int kMinusNum = 3;            // fewer obstacles under watch control
    static constexpr float kObstaclesMin = 7.0f, kObstaclesMax = 10.0f;
    static constexpr float kCoinsMin = 5.0f, kCoinsMax = 10.0f;
    static constexpr float kSpeedPickupZ = 55.0f;  // one pickup a segment, middle lane
    static constexpr float kTrackHalfWidth = 1.6f;
    static constexpr float kWalkWidth = 1.2f;      // the walkway beside the track, each side
    static constexpr float kVergeWidth = 3.2f;     // the grass with its trees beyond the fence
    static constexpr float kPeopleSpeed = 2.0f;    // Running_People's walk, units a second

    // Camera: behind and above the runner, looking down the track.
    static constexpr float kCameraBack = 5.5f;
    static constexpr float kCameraHeight = 3.2f;
    static constexpr float kCameraPitch = 14.0f;
    static constexpr float kCameraSideMargin = 0.3f; // beside the track's edge, at the runner
    static constexpr float kCameraFar = 260.0f;
    static constexpr float kSkyDistance = 250.0f;    // the sky hangs this far before the camera

    // Run menu.
    static constexpr std::array<int, 2> kCharacterCost{0, 100}; // runner 1 costs coins for each run
    static constexpr float kAnimationTime = 1.5f;               // the purse counter's speed
};

// Tags the runner's contacts read.
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kCoinTag = "Coin";
inline constexpr const char* kObstacleTag = "Obstacle";
inline constexpr const char* kSpeedTag = "Speed";
inline constexpr const char* kCelebrationTag = "Bat"; // the run menu removes the celebration by it

// The runner's animator.
namespace run_anim {
inline constexpr const char* kMoveSpeed = "MoveSpeed"; // float
inline constexpr const char* kJumpSpeed = "JumpSpeed"; // float
inline constexpr const char* kJumping = "Jumping";     // bool
inline constexpr const char* kSliding = "Sliding";     // bool
inline constexpr const char* kHit = "Hit";             // int: 1 knocked, 0 running
inline constexpr const char* kDead = "Dead";           // bool
inline constexpr const char* kIdleState = "r_idle";
inline constexpr const char* kRunState = "Run";
inline constexpr const char* kJumpState = "Jump";
inline constexpr const char* kSlideState = "Slide";
inline constexpr const char* kHitState = "Hit";
inline constexpr const char* kDeadState = "Dead";
inline constexpr const char* kVictoryState = "victory"; // the run menu's runners
inline constexpr const char* kIsIdle = "isIdle";        // bool, the run menu's runners
inline constexpr int kHitKnocked = 1;
inline constexpr int kHitNone = 0;
} // namespace run_anim

// Templates the segments and the menu instantiate.
inline constexpr std::array<const char*, 3> kObstacleTemplates{
    "Running_Hurdle",  // low: jump it
    "Running_Bar",     // overhead: slide under it
    "Running_Barrier", // tall: change lanes (never used under watch control)
};
inline constexpr const char* kCoinTemplate = "Running_Coin";
inline constexpr const char* kCelebrationTemplate = "Running_Celebration";

// Objects code and tests look up.
inline constexpr const char* kRunnerPath = "Runner";
inline constexpr const char* kRunnerModelPath = "/Runner/Model";
inline constexpr std::array<const char*, 2> kRunnerModelPaths{"/Runner/Model/Runner0", "/Runner/Model/Runner1"};
inline constexpr std::array<const char*, 2> kSegmentNames{"Track0", "Track1"};
inline constexpr const char* kGameManagerName = "Game_Manager";
inline constexpr const char* kPlayerSpawnName = "PlayerSpawn";
inline constexpr const char* kHudCanvas = "Canvas";
inline constexpr const char* kGamePath = "/Canvas/Game";
inline constexpr const char* kPausePath = "/Canvas/Game/Btn_Pause";
inline constexpr const char* kScorePath = "/Canvas/Game/scoreText";
inline constexpr const char* kCoinPath = "/Canvas/Game/coinText";
inline constexpr const char* kPursePath = "/Canvas/Game/totalCoinsText";
inline constexpr const char* kSpeedPath = "/Canvas/Game/Speed";
inline constexpr const char* kLivesPath = "/Canvas/Game/Lives";
inline constexpr const char* kMissionRunPath = "/Canvas/Game/Mission/missionDescription";
inline constexpr const char* kGameOverPath = "/Canvas/GameOverPannel";

inline constexpr const char* kMenuCanvas = "Canvas";
inline constexpr const char* kMenuName = "MenuMenu";
inline constexpr const char* kMenuPursePath = "/Canvas/Purse/coinsText";
inline constexpr const char* kMenuRunTextPath = "/Canvas/Distance/RunText";
inline constexpr const char* kMenuDescriptionPath = "/Canvas/Mission/missionDescription";
inline constexpr const char* kMenuProgressPath = "/Canvas/Mission/missionProgress";
inline constexpr const char* kMenuRewardPath = "/Canvas/Mission/missionReward";
inline constexpr const char* kMenuRewardButtonPath = "/Canvas/Mission/RewardButton";
inline constexpr const char* kMenuButtonRewardPath = "/Canvas/Mission/RewardButton/missinButtonReward";
inline constexpr const char* kMenuReloadPath = "/Canvas/Mission/Btn_Reload";
inline constexpr const char* kMenuChrCostPath = "/Canvas/Runner/ChrCost";
inline constexpr const char* kMenuCoinImagePath = "/Canvas/Runner/CoinImage";
inline constexpr const char* kMenuPrevPath = "/Canvas/Runner/Btn_Prev";
inline constexpr const char* kMenuNextPath = "/Canvas/Runner/Btn_Next";
inline constexpr const char* kMenuStartPath = "/Canvas/Btn_Start";
inline constexpr const char* kMenuEndPath = "/Canvas/Btn_End";
inline constexpr std::array<const char*, 2> kMenuCharacterPaths{"/Podium/Runner0", "/Podium/Runner1"};

// What the builders hand over, for the tests that drive the scenes.
struct RunningRefs {
    Running_Controller* runner = nullptr;
    UI_Running* hud = nullptr;
    std::array<Track*, RunningLayout::kSegments> tracks{};
    PlayerSpawn* spawn = nullptr;
};
struct RunMenuRefs {
    MenuMenu* menu = nullptr;
};

void register_running_templates(ws::World& world);
RunningRefs build_running_p3(ws::World& world);
RunMenuRefs build_running_result(ws::World& world);

// Both scenes, with the run's other name, and the templates.
void register_running_scenes(ws::World& world);

} // namespace scenes
