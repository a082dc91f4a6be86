#pragma once
// The hall round the boxing ring, built once when the scene loads: the
// ring (canvas with its weave, apron and skirt, corner posts with their
// pads, four sides of ropes), the lighting rig above it and the dim stands
// round it. Nothing in it moves; a frame costs only its drawing.

namespace ws {
class World;
}

namespace scenes {

void build_boxing_venue(ws::World& world);

} // namespace scenes
