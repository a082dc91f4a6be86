#include "src/sports/tennis/CameraAspectRatioScaler.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

void CameraAspectRatioScaler::start() { OriginPosition = transform().position(); }

float CameraAspectRatioScaler::correction(ws::Vector2 reference, float screen_width, float screen_height) {
    if (screen_height <= 0.0f || screen_width <= 0.0f) return 0.0f;
    return 1.0f - (reference.x / reference.y) / (screen_width / screen_height);
}

void CameraAspectRatioScaler::late_update() {
    if (ReferenceResolution.x == 0.0f || ReferenceResolution.y == 0.0f) return;
    const ws::Input* input = ws::Input::of(world());
    const float w = input ? static_cast<float>(input->screen_width()) : 1280.0f;
    const float h = input ? static_cast<float>(input->screen_height()) : 720.0f;
    const float f = correction(ReferenceResolution, w, h);
    const ws::Transform& t = transform();
    transform().set_position(OriginPosition + t.forward() * (f * ZoomFactor.z) + t.right() * (f * ZoomFactor.x) +
                             t.up() * (f * ZoomFactor.y));
}
