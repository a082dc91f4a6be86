/*
 * Feeds the crash sounds: a pin adds its contacts with other pins and the ball to the controller's
 * shared PinHitC, which Rolling zeroes as the wait for the pins begins.
 */
#include "src/sports/bowling/Bowling_Pin.h"

#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/bowling/Bowling_Controller.h"

void Bowling_Pin::start() {
    BC = kit::require_component<Bowling_Controller>(world(), scenes::BowlingScene::kManager, "Bowling_Pin");
    RB = game_object().get_component<ws::Rigidbody>();
    transform().set_rotation(ws::Quaternion::identity());
}

void Bowling_Pin::on_collision_enter(const ws::Collision& collision) {
    const ws::GameObject& other = collision.game_object();
    // Thresholds of 3 and 11 contacts trigger the sounds, so touching other objects must not
    // count.
    if (BC && (other.compare_tag(scenes::BowlingScene::kPinTag) || other.compare_tag(scenes::BowlingScene::kBallTag))) {
        ++BC->PinHitC;
    }
}
