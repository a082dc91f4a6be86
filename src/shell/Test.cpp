/*
 * Looks up the camera each frame and scales the turn by frame time: 0.5 seconds gives 30 degrees.
 */
#include "src/shell/Test.h"

#include "engine/core/world.h"

void Test::update() {
    ws::GameObject* camera = world().find_with_tag("MainCamera");
    if (!camera || !GBO) return;
    camera->transform().rotate_around(GBO->transform().position(), ws::Vector3::down(),
                                      60.0f * world().time().delta_time);
}
