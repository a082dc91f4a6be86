#include "src/sports/running/Running_Water.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace {
constexpr float kScrollRate = -0.07f; // texture widths a second, along both axes
} // namespace

void Running_Water::start() {
    rend = game_object().get_component<ws::MeshRenderer>();
    for (ws::Transform* child : transform().children()) {
        crests_.push_back(child);
        rest_.push_back(child->local_position());
    }
}

void Running_Water::update() {
    offset = kScrollRate * static_cast<float>(world().time().time);
    mainTextureOffset = {offset, offset};
    // One tile of travel looks like none: wrap so the crests stay on the surface.
    const float shift = (mainTextureOffset.x - std::floor(mainTextureOffset.x)) * tileSize;
    const ws::Vector3 scale = transform().lossy_scale();
    for (size_t i = 0; i < crests_.size(); ++i) {
        ws::Vector3 p = rest_[i];
        p.x += scale.x != 0.0f ? shift / scale.x : 0.0f;
        p.z += scale.z != 0.0f ? shift / scale.z : 0.0f;
        crests_[i]->set_local_position(p);
    }
}
