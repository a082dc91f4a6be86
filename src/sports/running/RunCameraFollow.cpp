#include "src/sports/running/RunCameraFollow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

float RunCameraFollow::FieldOfViewFor(float aspect, float landscapeFov, float halfWidthAngle) {
    if (!(aspect > 0.0f)) return landscapeFov;
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    const float needed = 2.0f * std::atan(std::tan(halfWidthAngle * kDeg) / aspect) / kDeg;
    return std::clamp(needed, landscapeFov, kMaxFieldOfView);
}

void RunCameraFollow::late_update() {
    if (!target) {
        return;
    }
    const ws::Vector3 p = target->position();
    transform().set_position({p.x * laneShare, height, p.z - back});
    // A narrow screen widens the view, so the outer lanes stay clear of its
    // edges (they ran along the left edge in portrait).
    const ws::Input* input = ws::Input::of(world());
    ws::Camera* lens = game_object().get_component<ws::Camera>();
    if (!input || !lens || input->screen_height() <= 0) return;
    if (landscapeFov_ <= 0.0f) landscapeFov_ = lens->field_of_view;
    const float aspect = static_cast<float>(input->screen_width()) / static_cast<float>(input->screen_height());
    lens->field_of_view = FieldOfViewFor(aspect, landscapeFov_, kTrackHalfAngle);
}
