#pragma once
// The golf course "Golf_P1": eighteen holes built from primitives (rough,
// fairways tagged "Land", greens tagged "green", ponds tagged "Water", a cup
// with a "FlagHole" trigger and a flag on every green, one tee per hole), the
// golfer with its club, the ball, the camera rig "VRcam" with the main
// camera, the mini-map camera with its markers, the heads-up display, the
// shot texts on "/Canvas/Panel_Shot" and the game, quit and next panels.
//
// This header is the scene's contract: the course table, the scene values
// the components are given, and the names code looks up.

#include <array>

#include "engine/core/math.h"

namespace ws {
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
class World;
} // namespace ws
class Golf_Controller;
class Golf_ball;
class Golf_Player;
class Load_Text_Golf;
class MiniMap;

namespace scenes {

struct GolfScene {
    // Names and paths code looks up.
    static constexpr const char* kSceneName = "Golf_P1";
    static constexpr const char* kManager = "Player_Manager";      // Golf_Controller
    static constexpr const char* kPanelShot = "/Canvas/Panel_Shot"; // Load_Text_Golf
    static constexpr const char* kBall = "Golf_Ball";
    static constexpr const char* kGolfer = "Golfer";
    static constexpr const char* kRig = "VRcam";
    static constexpr const char* kMainCamera = "/VRcam/Main Camera";
    static constexpr const char* kMapCamera = "MiniMap_Camera";
    static constexpr const char* kGamePanel = "/Canvas/Game";
    static constexpr const char* kQuitPanel = "/Canvas/Quit";
    static constexpr const char* kNextPanel = "/Canvas/Next";
    static constexpr const char* kNextButton = "/Canvas/Next/Card/Btn_Next";
    static constexpr const char* kMenuButton = "/Canvas/Game/Btn_Menu";
    static constexpr const char* kYesButton = "/Canvas/Quit/Card/Btn_Yes";
    static constexpr const char* kNoButton = "/Canvas/Quit/Card/Btn_No";

    // Tags the ball meets.
    static constexpr const char* kTagClub = "GolfClub";
    static constexpr const char* kTagHole = "FlagHole";
    static constexpr const char* kTagWater = "Water";
    static constexpr const char* kTagLand = "Land";
    static constexpr const char* kTagGreen = "green";

    static constexpr int kHoles = 18;

    // The rough reaches this far beyond the course area (the controller's
    // bounds), so every ball stops somewhere and is played again.
    static constexpr float kRoughMargin = 400.0f;

    // Heights of the surfaces' tops: the rough lies a little below the
    // fairways and greens, ponds between the two, so no two tops share a
    // plane (they would flicker) and a ball rolling off the rough meets a
    // pond's edge.
    static constexpr float kFairwayTop = 0.0f;
    static constexpr float kRoughTop = -0.03f;
    static constexpr float kWaterTop = -0.015f;

    static constexpr float kFairwayWidth = 40.0f;
    static constexpr float kGreenSize = 30.0f;
    static constexpr float kCupTrigger = 0.5f; // edge of the cup's trigger box

    // The ball: oversized against a real one (4.3 cm) so it reads on screen;
    // drag and mass are chosen so a full drive from 200 m (the power model's
    // cap) flies about 150 m and runs on towards the green, and a full putt
    // rolls about as far as the hole.
    static constexpr float kBallRadius = 0.06f;
    static constexpr float kBallMass = 0.8f;
    static constexpr float kBallDrag = 0.12f;
    static constexpr float kBallAngularDrag = 1.2f;
    static constexpr float kBallMaxSpin = 400.0f; // rad/s: the ball rolls rather than slides

    // The mini-map: its markers live on a layer only the map camera draws.
    static constexpr int kMapLayer = 8;
    static constexpr float kMapHeight = 300.0f;
    static constexpr float kMarkerHeight = 4.0f; // above the ground, under the map camera
    static constexpr ws::Rect kMapViewport{0.77f, 0.03f, 0.21f, 0.3f};

    // The camera fitter: the view was framed for this shape, and moves along
    // the rig's forward axis for other shapes.
    static constexpr ws::Vector2 kReferenceResolution{1280.0f, 720.0f};
    static constexpr ws::Vector3 kZoomFactor{0.0f, 0.0f, 1.5f};

    // One hole: where its tee and its cup lie (on the ground, y 0), and an
    // optional pond beside the line (size 0: none).
    struct Hole {
        ws::Vector3 tee;
        ws::Vector3 cup;
        ws::Vector3 pond_centre;
        ws::Vector2 pond_size; // x and z extent
    };
    // The front nine run up and down the southern half of the course, the
    // back nine the northern half, lanes 120 m apart. Ponds lie beside the
    // fairways, never across the line from tee to cup.
    static constexpr std::array<Hole, kHoles> kCourse{{
        {{-400, 0, -920}, {-400, 0, -560}, {-438, 0, -760}, {24, 60}},  // 0  par 4, 360 m, pond left
        {{-280, 0, -560}, {-280, 0, -900}, {-240, 0, -700}, {22, 50}},  // 1  par 4, 340 m
        {{-160, 0, -920}, {-160, 0, -440}, {-125, 0, -620}, {24, 70}},  // 2  par 5, 480 m
        {{-40, 0, -440}, {-40, 0, -820}, {0, 0, 0}, {0, 0}},            // 3  par 4, 380 m
        {{80, 0, -900}, {80, 0, -580}, {118, 0, -700}, {22, 40}},       // 4  par 4, 320 m
        {{200, 0, -580}, {200, 0, -740}, {0, 0, 0}, {0, 0}},            // 5  par 3, 160 m
        {{320, 0, -900}, {320, 0, -550}, {283, 0, -640}, {22, 50}},     // 6  par 4, 350 m
        {{440, 0, -540}, {440, 0, -910}, {0, 0, 0}, {0, 0}},            // 7  par 4, 370 m
        {{560, 0, -900}, {560, 0, -570}, {598, 0, -760}, {24, 60}},     // 8  par 4, 330 m
        {{560, 0, -380}, {560, 0, -20}, {0, 0, 0}, {0, 0}},             // 9  par 4, 360 m
        {{440, 0, 0}, {440, 0, -340}, {478, 0, -160}, {22, 60}},        // 10 par 4, 340 m
        {{320, 0, -380}, {320, 0, 10}, {0, 0, 0}, {0, 0}},              // 11 par 4, 390 m
        {{200, 0, 0}, {200, 0, -310}, {162, 0, -200}, {22, 50}},        // 12 par 4, 310 m
        {{80, 0, -380}, {80, 0, -230}, {0, 0, 0}, {0, 0}},              // 13 par 3, 150 m
        {{-40, 0, -190}, {-40, 0, 160}, {-2, 0, 0}, {22, 60}},          // 14 par 4, 350 m
        {{-160, 0, 160}, {-160, 0, -20}, {0, 0, 0}, {0, 0}},            // 15 par 3, 180 m
        {{-280, 0, -360}, {-280, 0, 140}, {-242, 0, -60}, {24, 80}},    // 16 par 5, 500 m
        {{-400, 0, 180}, {-400, 0, -190}, {0, 0, 0}, {0, 0}},           // 17 par 4, 370 m
    }};
};

// What the builder made, handed to the components once when the scene is
// wired together.
struct GolfRefs {
    Golf_Controller* controller = nullptr;
    Golf_ball* ball = nullptr;
    Golf_Player* golfer = nullptr;
    Load_Text_Golf* texts = nullptr;
    MiniMap* map = nullptr;
    ws::GameObject* watch = nullptr;
    ws::GameObject* shell = nullptr;
    ws::GameObject* rig = nullptr;
    ws::GameObject* particle = nullptr;
    std::array<ws::GameObject*, GolfScene::kHoles> flag_holes{};
    std::array<ws::GameObject*, GolfScene::kHoles> tees{};
    std::array<ws::Transform*, GolfScene::kHoles> flag_markers{};
    std::array<ws::GameObject*, 3> clubs{}; // putter, iron, wood
    ws::Transform* player_marker = nullptr;
};

void build_golf_p1(ws::World& world);
void register_golf_scenes(ws::World& world);

} // namespace scenes
