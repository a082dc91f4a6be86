#include "src/sports/bowling/Bowling_Pin.h"

#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "src/sports/bowling/Bowling_Controller.h"

void Bowling_Pin::start() {
    if (ws::GameObject* manager = world().find("Player_Manager")) {
        BC = manager->get_component<Bowling_Controller>();
    }
    RB = game_object().get_component<ws::Rigidbody>();
    transform().set_rotation(ws::Quaternion::identity());
}

void Bowling_Pin::on_collision_enter(const ws::Collision& collision) {
    const ws::GameObject& other = collision.game_object();
    if (BC && (other.compare_tag("Pin") || other.compare_tag("BowlingBall"))) {
        ++BC->PinHitC;
    }
}
