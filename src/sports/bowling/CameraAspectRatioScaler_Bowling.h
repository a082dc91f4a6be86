#pragma once
// CameraAspectRatioScaler_Bowling: fits the bowling camera to the shape of
// the screen. While the player stands ready (the controller's Swing 0, 1 or
// 5) the camera sits at the controller's camera rig, moved along its own
// axes by how much wider or narrower the screen is than the shape the lane
// was framed for: a wider screen brings it forward, a narrower one back, so
// the lane and the pins keep their place in the picture.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class Bowling_Controller;

class CameraAspectRatioScaler_Bowling : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "CameraAspectRatioScaler_Bowling"; }

    ws::Vector2 ReferenceResolution;              // scene: width and height the lane was framed for
    ws::Vector3 ZoomFactor{1.0f, 1.0f, 1.0f};     // scene: strength along right (x), up (y), forward (z)
    ws::Vector3 OriginPosition;                   // where the correction starts from
    Bowling_Controller* BC = nullptr;             // found on "Player_Manager"

    void start() override;
    // After the controller has moved its rig this frame.
    void late_update() override;

    // 1 - reference aspect / screen aspect; 0 for a screen of the reference
    // shape, positive when it is wider. 0 when a size is missing.
    static float AspectCorrection(ws::Vector2 reference, float screenWidth, float screenHeight);
    // Whether the controller's throw state lets the camera be re-fitted.
    static bool PlayerReady(int swing);
};
