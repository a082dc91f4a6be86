/*
 * Places the camera from the target's x and z with a fixed height.
 */
#include "src/sports/running/RunCameraFollow.h"

#include "engine/core/transform.h"

void RunCameraFollow::late_update() {
    if (!target) {
        return;
    }
    const ws::Vector3 p = target->position();
    transform().set_position({p.x * laneShare, height, p.z - back});
}
