/*
 * Copies the player's yaw, the y angle, into the marker's z rotation.
 */
#include "src/shell/ImageRote.h"

#include "engine/core/transform.h"

void ImageRote::late_update() {
    if (!player) return;
    transform().set_rotation(ws::Quaternion::euler({0.0f, 0.0f, player->euler_angles().y}));
}
