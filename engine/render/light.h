#pragma once
// DirectionalLight: the scene's sun. It shines along its object's forward
// axis; `ambient` lights every lit surface evenly. Without one, the renderer
// uses a default sun from above and behind the usual camera.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

class DirectionalLight : public Component {
public:
    std::string_view type_name() const override { return "DirectionalLight"; }

    Color color = Color::white();
    float intensity = 1.0f;
    Color ambient{0.38f, 0.38f, 0.42f, 1};
};

} // namespace ws
