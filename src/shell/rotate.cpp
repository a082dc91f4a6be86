/*
 * Spins a pick-up evenly at any frame rate and deactivates it once a collider tagged Player
 * enters.
 */
#include "src/shell/rotate.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"

void rotate::update() { transform().rotate({0.0f, 0.0f, speed * world().time().delta_time}); }

void rotate::on_trigger_enter(ws::Collider& other) {
    if (other.game_object().compare_tag("Player")) game_object().set_active(false);
}
