/*
 * Drives the map camera from the controller's hole number and FlagDist: update switches the flag
 * markers, late_update places, turns and scales the view. Both do nothing without the controller
 * that start looks up.
 */
#include "src/sports/golf/MiniMap.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/golf/GolfScene.h"
#include "src/sports/golf/Golf_Controller.h"

void MiniMap::start() {
    GC = kit::require_component<Golf_Controller>(world(), scenes::GolfScene::kManager, "MiniMap");
    camera_ = game_object().get_component<ws::Camera>();
}

void MiniMap::update() {
    if (!GC || GC->HoleNum < 0 || GC->HoleNum >= kHoles) return;
    for (int i = 0; i < kHoles; ++i) {
        if (flag[i]) flag[i]->game_object().set_active(i == GC->HoleNum);
    }
}

void MiniMap::late_update() {
    if (!GC || !player) return;
    const ws::Vector3 at = player->position();
    transform().set_position({at.x, transform().position().y, at.z});
    transform().set_euler_angles({90.0f, player->euler_angles().y, 90.0f});
    // At 100 to go the markers scale to 20 and the view's half-height to 110, a ratio that holds
    // at other distances too.
    const float s = kMarkerScale * GC->FlagDist;
    player->set_local_scale(ws::Vector3::one() * s);
    for (ws::Transform* f : flag) {
        if (f) f->set_local_scale(ws::Vector3::one() * s);
    }
    if (camera_) camera_->orthographic_size = kViewScale * GC->FlagDist;
}
