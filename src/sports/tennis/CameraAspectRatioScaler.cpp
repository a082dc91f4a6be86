#include "src/sports/tennis/CameraAspectRatioScaler.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "src/vr/AspectFit.h"

void CameraAspectRatioScaler::start() { OriginPosition = transform().position(); }

float CameraAspectRatioScaler::correction(ws::Vector2 reference, float screen_width, float screen_height) {
    return vr::aspect_correction(reference, screen_width, screen_height);
}

ws::Vector3 CameraAspectRatioScaler::zoom_for(float f) const {
    ws::Vector3 zoom = ZoomFactor;
    if (f >= 0.0f || FitZoom == ws::Vector3::zero()) return zoom;
    // f < 0 turns a larger z into a step back and a more negative y into a
    // rise: the fit is the least of both.
    zoom.z = std::max(zoom.z, FitZoom.z);
    zoom.y = std::min(zoom.y, FitZoom.y);
    return zoom;
}

void CameraAspectRatioScaler::late_update() {
    if (ReferenceResolution.x == 0.0f || ReferenceResolution.y == 0.0f) return;
    const ws::Input* input = ws::Input::of(world());
    // The shape the camera draws into: in a viewer each eye has half the width.
    const float eyes = input && input->viewer_active() ? 2.0f : 1.0f;
    const float w = (input ? static_cast<float>(input->screen_width()) : 1280.0f) / eyes;
    const float h = input ? static_cast<float>(input->screen_height()) : 720.0f;
    const float f = correction(ReferenceResolution, w, h);
    transform().set_position(vr::aspect_fitted_position(transform(), OriginPosition, f, zoom_for(f)));
}
