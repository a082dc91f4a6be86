/*
 * Widens a camera's field of view each frame while the screen is taller than wide, starting from
 * the value the camera first had.
 */
#include "src/sports/running/MenuCameraFit.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

float MenuCameraFit::FieldOfViewFor(float aspect, float landscapeFov) {
    // The negated test also catches NaN. Below 1, aspect 0.5 with 60 degrees gives 60 * (1 + 0.6 *
    // 0.5) = 78.
    if (!(aspect > 0.0f) || aspect >= 1.0f) return landscapeFov;
    return landscapeFov * (1.0f + kOpening * (1.0f - aspect));
}

void MenuCameraFit::late_update() {
    const ws::Input* input = ws::Input::of(world());
    ws::Camera* lens = game_object().get_component<ws::Camera>();
    if (!input || !lens || input->screen_height() <= 0) return;
    // Taken once, since the lens value is overwritten below and would otherwise widen again every
    // frame.
    if (landscapeFov_ <= 0.0f) landscapeFov_ = lens->field_of_view;
    const float aspect = static_cast<float>(input->screen_width()) / static_cast<float>(input->screen_height());
    lens->field_of_view = FieldOfViewFor(aspect, landscapeFov_);
}
