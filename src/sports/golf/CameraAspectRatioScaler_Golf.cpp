/*
 * Runs after the frame's updates, choosing by the controller's swing state between leaving the
 * camera alone and placing it afresh from a base position. Either path that completes also writes
 * the controller's Hor.
 */
#include "src/sports/golf/CameraAspectRatioScaler_Golf.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/golf/GolfScene.h"
#include "src/sports/golf/Golf_Controller.h"
#include "src/vr/AspectFit.h"

void CameraAspectRatioScaler_Golf::start() {
    OriginPosition = transform().position();
    GC = kit::require_component<Golf_Controller>(world(), scenes::GolfScene::kManager, "CameraAspectRatioScaler_Golf");
}

void CameraAspectRatioScaler_Golf::late_update() {
    if (!GC) return;
    if (!PlayerReady(GC->Swing)) {
        GC->Hor = kShotHor;
        return;
    }
    // Without a rig the last stored origin stays the base, at first the one from start().
    if (GC->VRcam) OriginPosition = GC->VRcam->transform().position();
    // A zero size has no aspect ratio; leaving here also keeps Hor at its previous value.
    if (ReferenceResolution.x == 0.0f || ReferenceResolution.y == 0.0f) return;
    const ws::Input* input = ws::Input::of(world());
    if (!input) return;
    // A 1280 x 720 reference on a 1600 x 720 screen gives 1 - 1.778 / 2.222, about 0.2.
    const float k = AspectCorrection(ReferenceResolution, static_cast<float>(input->screen_width()),
                                     static_cast<float>(input->screen_height()));
    transform().set_position(vr::aspect_fitted_position(transform(), OriginPosition, k, ZoomFactor));
    GC->Hor = kReadyHor;
}

float CameraAspectRatioScaler_Golf::AspectCorrection(ws::Vector2 reference, float screenWidth, float screenHeight) {
    return vr::aspect_correction(reference, screenWidth, screenHeight);
}

bool CameraAspectRatioScaler_Golf::PlayerReady(int swing) { return swing == 0 || swing == 5; }
