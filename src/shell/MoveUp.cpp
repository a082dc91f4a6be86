/*
 * Scales speed by the frame time, so the motion is frame-rate independent.
 */
#include "src/shell/MoveUp.h"

#include "engine/core/world.h"

void MoveUp::update() { transform().translate(ws::Vector3::up() * (speed * world().time().delta_time)); }
