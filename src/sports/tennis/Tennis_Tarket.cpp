#include "src/sports/tennis/Tennis_Tarket.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "src/sports/tennis/Tennis_Player.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/Tennis_Pool.h"

namespace {
constexpr const char* kDiscName = "Disc";
constexpr float kDiscMargin = 0.5f; // the court's edge beyond its lines
} // namespace

void Tennis_Tarket::on_spawn() {
    TC = kit::require_component_with_tag<Tennis_Controller>(world(), scenes::TennisScene::kControlTag, "Tennis_Tarket");
    TP = kit::require_component_with_tag<Tennis_Player>(world(), scenes::TennisScene::kPlayerTag, "Tennis_Tarket");
    in_play_ = true;
    // The marker's disc is drawn on the court even when a hit point lies
    // beyond its lines; the marker itself (what the player runs to) stays.
    if (ws::Transform* disc = transform().find(kDiscName)) {
        using L = scenes::TennisLayout;
        const ws::Vector3 at = transform().position();
        ws::Vector3 p = disc->position();
        p.x = ws::mathf::clamp(at.x, -L::kHalfWidth - kDiscMargin, L::kHalfWidth + kDiscMargin);
        p.z = ws::mathf::clamp(at.z, -L::kHalfLength - kDiscMargin, L::kHalfLength + kDiscMargin);
        disc->set_position(p);
    }
}

void Tennis_Tarket::update() {
    if (in_play_ && TC && TC->BallClear) {
        in_play_ = false;
        Tennis_Pool::recycle_in(world(), &game_object());
    }
}

void Tennis_Tarket::on_trigger_enter(ws::Collider& other) {
    if (other.game_object().compare_tag(scenes::TennisScene::kPlayerTag) && TP) TP->Arrive = true;
}
