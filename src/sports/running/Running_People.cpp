/*
 * Scaling the step by the frame time keeps the pace independent of frame rate.
 */
#include "src/sports/running/Running_People.h"

#include "engine/core/world.h"

void Running_People::MoveCharacter() {
    transform().set_position(transform().position() + transform().forward() * (kWalkSpeed * world().time().delta_time));
}
