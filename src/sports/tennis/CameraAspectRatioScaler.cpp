/*
 * Moves the camera to suit the screen's shape. The start position is stored once and every late
 * update works from it, not from the current position, so the correction never adds up from frame
 * to frame.
 */
#include "src/sports/tennis/CameraAspectRatioScaler.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "src/vr/AspectFit.h"

void CameraAspectRatioScaler::start() { OriginPosition = transform().position(); }

float CameraAspectRatioScaler::correction(ws::Vector2 reference, float screen_width, float screen_height) {
    return vr::aspect_correction(reference, screen_width, screen_height);
}

void CameraAspectRatioScaler::late_update() {
    if (ReferenceResolution.x == 0.0f || ReferenceResolution.y == 0.0f) return;
    const ws::Input* input = ws::Input::of(world());
    // Without an input object the screen is taken as 1280 x 720, a 16:9 shape.
    const float w = input ? static_cast<float>(input->screen_width()) : 1280.0f;
    const float h = input ? static_cast<float>(input->screen_height()) : 720.0f;
    const float f = correction(ReferenceResolution, w, h);
    transform().set_position(vr::aspect_fitted_position(transform(), OriginPosition, f, ZoomFactor));
}
