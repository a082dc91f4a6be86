#pragma once
// CameraAspectRatioScaler: fits the tennis camera to the screen's shape.
// With f = 1 - (reference aspect) / (screen aspect), the camera sits at
// OriginPosition + forward x f x ZoomFactor.z + right x f x ZoomFactor.x
// + up x f x ZoomFactor.y, along its own current axes: a screen wider than
// the reference moves it forward. The player's swings change ZoomFactor.z
// and .y. A zero component of ReferenceResolution switches it off.
//
// On a screen narrower than the reference the scene's FitZoom is the zoom
// that keeps the play area in view: the swings' nudges may move the camera
// further back or higher, never closer or lower than that, so a portrait
// screen keeps the player and the doubles lines in frame however the
// match goes. A zero FitZoom leaves the zoom as the swings make it.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class CameraAspectRatioScaler : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "CameraAspectRatioScaler"; }

    ws::Vector2 ReferenceResolution; // scene: the aspect the scene was laid out for
    ws::Vector3 ZoomFactor{1.0f, 1.0f, 1.0f};
    ws::Vector3 OriginPosition; // the camera's position when the scene starts
    ws::Vector3 FitZoom;        // scene: the least zoom that fits the play area on a narrower screen

    // The zoom in use for a correction `f`: ZoomFactor, held to FitZoom
    // on a narrower screen.
    ws::Vector3 zoom_for(float f) const;

    void start() override;
    // After the updates, so this frame's swing is already in the zoom.
    void late_update() override;

    // The aspect correction factor f for a screen.
    static float correction(ws::Vector2 reference, float screen_width, float screen_height);
};
