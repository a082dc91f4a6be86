/*
 * Re-fits the bowling camera to the screen's shape after the other updates of a frame.
 * late_update() takes a base position, gets a correction factor from the screen size and places
 * the camera from both. In other throw states, or without a controller or input, the camera stays
 * where it was.
 */
#include "src/sports/bowling/CameraAspectRatioScaler_Bowling.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/bowling/Bowling_Controller.h"
#include "src/vr/AspectFit.h"

void CameraAspectRatioScaler_Bowling::start() {
    OriginPosition = transform().position();
    BC = kit::require_component<Bowling_Controller>(world(), scenes::BowlingScene::kManager, "CameraAspectRatioScaler_Bowling");
}

void CameraAspectRatioScaler_Bowling::late_update() {
    if (!BC || !PlayerReady(BC->Swing)) {
        return;
    }
    // The rig's position replaces the stored base each frame, so the correction does not add up
    // from frame to frame. Without a rig the last stored base stays in use.
    if (BC->VRcam) {
        OriginPosition = BC->VRcam->transform().position();
    }
    if (ReferenceResolution.x == 0.0f || ReferenceResolution.y == 0.0f) {
        return;
    }
    const ws::Input* input = ws::Input::of(world());
    if (!input) {
        return;
    }
    const float k = AspectCorrection(ReferenceResolution, static_cast<float>(input->screen_width()),
                                     static_cast<float>(input->screen_height()));
    transform().set_position(vr::aspect_fitted_position(transform(), OriginPosition, k, ZoomFactor));
}

float CameraAspectRatioScaler_Bowling::AspectCorrection(ws::Vector2 reference, float screenWidth, float screenHeight) {
    return vr::aspect_correction(reference, screenWidth, screenHeight);
}

bool CameraAspectRatioScaler_Bowling::PlayerReady(int swing) { return swing == Bowling_Controller::kSwingAim || swing == Bowling_Controller::kSwingRunUp ||
           swing == Bowling_Controller::kSwingReady; }
