#include "src/sports/running/RunCameraFollow.h"

#include <cmath>
#include <numbers>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/viewer_space.h"

float RunCameraFollow::PullBackFor(float aspect, float fov, float halfWidth, float depth) {
    if (!(aspect > 0.0f) || !(fov > 0.0f) || !(depth > 0.0f)) return 1.0f;
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    const float halfAcross = std::tan(fov * 0.5f * kDeg) * aspect; // half the view's width a metre out
    const float needed = halfWidth / halfAcross;
    return needed > depth ? needed / depth : 1.0f;
}

void RunCameraFollow::late_update() {
    if (!target) {
        return;
    }
    // The view's shape: a viewer shows each eye half the screen through its
    // own lens.
    float aspect = 0.0f;
    float fov = 0.0f;
    const ws::Input* input = ws::Input::of(world());
    const ws::Camera* lens = game_object().get_component<ws::Camera>();
    if (input && lens && input->screen_height() > 0) {
        const float w = static_cast<float>(input->screen_width());
        const float h = static_cast<float>(input->screen_height());
        aspect = input->viewer_active() ? w * 0.5f / h : w / h;
        fov = input->viewer_active() ? ws::kViewerFieldOfView : lens->field_of_view;
    }
    // The runner's depth along the line of sight at the scene's offset.
    const ws::Vector3 offset{0.0f, height, -back};
    const float depth = -ws::Vector3::dot(offset, transform().forward());
    pullBack_ = PullBackFor(aspect, fov, fitHalfWidth, depth);
    const ws::Vector3 p = target->position();
    transform().set_position({p.x * laneShare, height * pullBack_, p.z - back * pullBack_});
}
