#pragma once
// Curves the runners' poses are made of.

namespace ws {
class Curve;
}

namespace running_pose {

// A loop of `period` seconds sampled in eight keys a cycle (the curve is
// straight between keys): mid - amp x cos(2 pi (cycles x t / period + phase)).
// At phase 0 it starts at mid - amp; the last key equals the first, so the
// loop has no seam.
ws::Curve wave(float period, float mid, float amp, float phase = 0.0f, int cycles = 1);

} // namespace running_pose
