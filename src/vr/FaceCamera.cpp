/*
 * Turns the object on each update by aiming it past itself: an eye at z 0 and own z 3 give a
 * target at z 6.
 */
#include "src/vr/FaceCamera.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

void FaceCamera::update() {
    const ws::Camera* camera = ws::Camera::main(world());
    if (!camera) return;
    const ws::Vector3 eye = camera->transform().position();
    transform().look_at(transform().position() * 2.0f - eye);
}
