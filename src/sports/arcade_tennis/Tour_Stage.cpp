#include "src/sports/arcade_tennis/Tour_Stage.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "src/kit/Reflow.h"

void Tour_Stage::update() {
    if (Camera) {
        // The same places the lobby's canvas keeps free for the figure.
        Camera->rect = kit::ui::is_portrait(world()) ? ws::Rect{0.0f, 0.664f, 1.0f, 0.203f} : ws::Rect{0.0f, 0.18f, 0.3f, 0.66f};
    }
    if (Turntable) {
        yaw_ += kTurnDegreesPerSecond * world().time().delta_time;
        if (yaw_ >= 360.0f) yaw_ -= 360.0f;
        Turntable->set_local_euler_angles({0.0f, yaw_, 0.0f});
    }
}
