#include "src/sports/arcade_tennis/Tour_Stage.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "src/kit/Reflow.h"

ws::Rect Tour_Stage::stage_rect(int width, int height, bool portrait) {
    if (portrait) return kTallRect;
    // A wide screen's place, kept at its shape: on a squarer screen the
    // canvas keeps the reference's width and grows in height, so the same
    // place stretched to the height would show a narrow slice of the podium.
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    const float height_fraction = std::min(kWideRect.height, kWideRect.width * w / (kWideAspect * h));
    const float centre = kWideRect.y + kWideRect.height * 0.5f;
    return {kWideRect.x, centre - height_fraction * 0.5f, kWideRect.width, height_fraction};
}

void Tour_Stage::update() {
    if (Camera) {
        // The same places the lobby's canvas keeps free for the figure.
        const ws::Input* input = ws::Input::of(world());
        const int w = input ? input->screen_width() : 1280;
        const int h = input ? input->screen_height() : 720;
        Camera->rect = stage_rect(w, h, kit::ui::is_portrait(world()));
    }
    if (Turntable) {
        yaw_ += kTurnDegreesPerSecond * world().time().delta_time;
        if (yaw_ >= 360.0f) yaw_ -= 360.0f;
        Turntable->set_local_euler_angles({0.0f, yaw_, 0.0f});
    }
}
