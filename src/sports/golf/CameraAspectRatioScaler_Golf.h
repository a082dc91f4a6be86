#pragma once
// CameraAspectRatioScaler_Golf: fits the golf camera to the shape of the
// screen. While the player stands ready (the controller's Swing 0 or 5) the
// camera sits at the controller's camera rig, moved along its own axes by
// how much wider or narrower the screen is than the shape the course was
// framed for. It also writes the controller's touch power factor Hor: 1.5
// when it re-fitted the camera this frame, 1 while the shot is under way.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class Golf_Controller;

class CameraAspectRatioScaler_Golf : public ws::Behaviour {
public:
    static constexpr float kReadyHor = 1.5f;
    static constexpr float kShotHor = 1.0f;

    std::string_view type_name() const override { return "CameraAspectRatioScaler_Golf"; }

    ws::Vector2 ReferenceResolution;          // scene: width and height the view was framed for
    ws::Vector3 ZoomFactor{1.0f, 1.0f, 1.0f}; // scene: strength along right (x), up (y), forward (z)
    ws::Vector3 OriginPosition;               // where the correction starts from
    Golf_Controller* GC = nullptr;            // found on "Player_Manager"

    void start() override;
    // After the controller has set up its rig this frame.
    void late_update() override;

    // 1 - reference aspect / screen aspect; 0 when a size is missing.
    static float AspectCorrection(ws::Vector2 reference, float screenWidth, float screenHeight);
    // The shot states in which the camera is re-fitted.
    static bool PlayerReady(int swing);
};
