/*
 * Takes the starting offset from the player once, then follows with it in late_update, which does
 * nothing while player is null.
 */
#include "src/vr/cameraFollow.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

void cameraFollow::start() {
    ws::GameObject* p = world().find_with_tag(kPlayerTag);
    if (!p) {
        ws::Log::error("cameraFollow: no object tagged \"Player\" in the scene");
        return;
    }
    player = &p->transform();
    Offset = transform().position() - player->position();
}

void cameraFollow::late_update() {
    if (!player) return;
    const ws::Vector3 own = transform().position();
    // An Offset.z of -8 with the player at z 20 puts the camera at z 12.
    transform().set_position({own.x, own.y, player->position().z + Offset.z});
}
