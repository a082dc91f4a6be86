#include "src/sports/tennis/Tennis_Tarket.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "src/sports/tennis/Tennis_Player.h"
#include "src/sports/tennis/Tennis_Pool.h"

void Tennis_Tarket::on_spawn() {
    TC = world().find_component_with_tag<Tennis_Controller>("Control");
    TP = world().find_component_with_tag<Tennis_Player>("Player");
    in_play_ = true;
}

void Tennis_Tarket::update() {
    if (in_play_ && TC && TC->BallClear) {
        in_play_ = false;
        Tennis_Pool::recycle_in(world(), &game_object());
    }
}

void Tennis_Tarket::on_trigger_enter(ws::Collider& other) {
    if (other.game_object().compare_tag("Player") && TP) TP->Arrive = true;
}
