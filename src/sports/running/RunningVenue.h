#pragma once
// The run's dressing, built once as the scene loads: each segment's kerbs,
// fences, verges with trees and the islands out on the water (they leapfrog
// with their segment, so the scenery passes the runner for the whole run),
// and a sky of bands, sun and clouds that hangs before the camera. Nothing
// of it moves or is made after the load.

namespace ws {
class Transform;
class World;
} // namespace ws

namespace scenes::running_venue {

// Half the width from the track's centre line to the outer edge of the
// verge, where the water begins.
float water_inner_edge();

void dress_segment(ws::World& world, ws::Transform& segment);
void build_sky(ws::World& world, ws::Transform& camera);

} // namespace scenes::running_venue
