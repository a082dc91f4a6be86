#pragma once
// The alley round the lane, drawn only (no colliders, no behaviour): the
// lane's boards, the gutters' caps, the ball return beside the approach, the
// lit masking above the pins, the neighbouring lanes and the hall's walls.
// Built once with the scene; after that it costs only its drawing.

namespace ws {
class World;
}

namespace scenes {

void build_alley_dressing(ws::World& world);

} // namespace scenes
