#include "src/sports/golf/CameraAspectRatioScaler_Golf.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/golf/GolfScene.h"
#include "src/sports/golf/Golf_Controller.h"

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
    if (GC->VRcam) OriginPosition = GC->VRcam->transform().position();
    if (ReferenceResolution.x == 0.0f || ReferenceResolution.y == 0.0f) return;
    const ws::Input* input = ws::Input::of(world());
    if (!input) return;
    const float k = AspectCorrection(ReferenceResolution, static_cast<float>(input->screen_width()),
                                     static_cast<float>(input->screen_height()));
    const ws::Transform& own = transform();
    transform().set_position(OriginPosition + own.forward() * (k * ZoomFactor.z) + own.right() * (k * ZoomFactor.x) +
                             own.up() * (k * ZoomFactor.y));
    GC->Hor = kReadyHor;
}

float CameraAspectRatioScaler_Golf::AspectCorrection(ws::Vector2 reference, float screenWidth, float screenHeight) {
    if (reference.x == 0.0f || reference.y == 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f) return 0.0f;
    return 1.0f - (reference.x / reference.y) / (screenWidth / screenHeight);
}

bool CameraAspectRatioScaler_Golf::PlayerReady(int swing) { return swing == 0 || swing == 5; }
