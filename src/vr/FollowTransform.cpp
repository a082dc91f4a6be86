/*
 * Moves the object one damped step towards its target per update; start must have set
 * thisTransform first.
 */
#include "src/vr/FollowTransform.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

void FollowTransform::start() { thisTransform = &transform(); }

void FollowTransform::update() {
    if (!targetTransform || !thisTransform) return;
    // velocity has to persist between frames: clearing it would restart the motion from rest.
    thisTransform->set_position(ws::Vector3::smooth_damp(thisTransform->position(), targetTransform->position(), velocity,
                                                        smoothTime, world().time().delta_time));
    if (faceForward) thisTransform->set_rotation(ws::Quaternion::look_rotation(targetTransform->forward()));
}
