#include "src/sports/tennis/Tennis_Tarket.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "src/sports/tennis/Tennis_Player.h"
#include "src/sports/tennis/Tennis_Pool.h"

namespace {
template <class T>
T* find_by_tag(const ws::World& world, const char* tag) {
    ws::GameObject* o = world.find_with_tag(tag);
    return o ? o->get_component<T>() : nullptr;
}
} // namespace

void Tennis_Tarket::on_spawn() {
    TC = find_by_tag<Tennis_Controller>(world(), "Control");
    TP = find_by_tag<Tennis_Player>(world(), "Player");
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
