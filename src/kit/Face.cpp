#include "src/kit/Face.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kit {

namespace {

// How each look sets the brows (degrees, inner ends up positive) and the
// mouth (corner angle, degrees, up positive; how open the middle is).
struct Look {
    float brow_tilt;
    float brow_lift; // metres at 1.8 m
    float corner_tilt;
    float mouth_open;
};

Look look_of(Expression e) {
    switch (e) {
    case Expression::Ready: return {-12.0f, 0.0f, 12.0f, 1.0f};   // determined, a small smile
    case Expression::Hit: return {-4.0f, 0.006f, 30.0f, 2.4f};    // effort: mouth open, grinning
    case Expression::Miss: return {18.0f, 0.01f, -18.0f, 1.6f};   // surprised and sorry
    case Expression::Win: return {6.0f, 0.012f, 38.0f, 2.0f};     // delight
    case Expression::Lose: return {22.0f, -0.004f, -30.0f, 1.0f}; // downcast
    }
    return {};
}

} // namespace

void Face::set(Expression e, float hold) {
    expression_ = e;
    const bool passing = e == Expression::Hit || e == Expression::Miss || hold > 0.0f;
    const float seconds = hold > 0.0f ? hold : kDefaultHold;
    until_ = passing ? static_cast<float>(world().time().time) + seconds : -1.0f;
    apply();
}

void Face::start() { apply(); }

void Face::update() {
    const float now = static_cast<float>(world().time().time);
    if (until_ >= 0.0f && now >= until_) {
        expression_ = Expression::Ready;
        until_ = -1.0f;
        apply();
    }
    const float t = std::fmod(now + blink_phase, kBlinkEvery);
    const float open = t < kBlinkSeconds ? 0.15f : 1.0f;
    if (open != eye_height_) {
        eye_height_ = open;
        for (ws::Transform* eye : eyes) {
            if (!eye) continue;
            const ws::Vector3 s = eye->local_scale();
            eye->set_local_scale({s.x, s.x * open, s.z});
        }
    }
}

void Face::apply() {
    const Look l = look_of(expression_);
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f; // the left brow's inner end is at larger x
        if (ws::Transform* brow = brows[static_cast<size_t>(side)]) {
            brow->set_local_euler_angles({0.0f, 0.0f, sign * l.brow_tilt});
            ws::Vector3 p = brow->local_position();
            p.y = (0.235f + l.brow_lift) * scale;
            brow->set_local_position(p);
        }
        if (ws::Transform* corner = corners[static_cast<size_t>(side)]) {
            corner->set_local_euler_angles({0.0f, 0.0f, -sign * l.corner_tilt});
        }
    }
    if (mouth) {
        const ws::Vector3 s = mouth->local_scale();
        mouth->set_local_scale({s.x, 0.010f * scale * l.mouth_open, s.z});
    }
}

} // namespace kit
