#pragma once
// Graphic: something drawn on a canvas (image, raw image, text). Its colour
// is multiplied by the canvas groups above it; raycast_target says whether
// it stops the pointer.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycast_target = true;
};

} // namespace ws
