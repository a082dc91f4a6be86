#pragma once
// A scripted tennis player for tests and benchmarks of the tennis match and
// the games built on it: it reads the ball's position and the player's
// zones and asks for a stroke when the ball will meet the racket, a little
// ahead, as a player sees it come. Header only, so a benchmark can use it
// without the test framework.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/Tennis_Controller.h"

namespace wstest {

// The world box of a box collider on an unrotated object.
struct WorldBox {
    ws::Vector3 min, max;
    bool contains(ws::Vector3 p, float r) const {
        return p.x + r > min.x && p.x - r < max.x && p.y + r > min.y && p.y - r < max.y && p.z + r > min.z &&
               p.z - r < max.z;
    }
    static WorldBox of(const ws::GameObject& o) {
        const ws::BoxCollider* box = o.get_component<ws::BoxCollider>();
        const ws::Vector3 c = o.transform().position() + (box ? box->center() : ws::Vector3::zero());
        const ws::Vector3 half = (box ? box->size() : ws::Vector3::zero()) * 0.5f;
        return {c - half, c + half};
    }
};

class TimedTennisPlayer {
public:
    explicit TimedTennisPlayer(float lead_seconds = 0.05f, float dt = 1.0f / 60.0f) : lead_(lead_seconds), dt_(dt) {}

    // True on the frame a stroke should be asked for (one per ball).
    bool wants_press(ws::World& world, const Tennis_Controller& tc) {
        const ws::GameObject* area = world.find("/Tennis_Player/Area");
        const ws::GameObject* racket = tc.PRacket;
        const ws::Vector3 ball = tc.BallPos;
        const bool coming = !tc.BallClear && !tc.PlayerTurn;
        if (!coming || !area || !racket) {
            pressed_ = false;
            has_last_ = false;
            return false;
        }
        const float vz = has_last_ ? (ball.z - last_.z) / dt_ : 0.0f;
        last_ = ball;
        has_last_ = true;
        if (pressed_ || vz >= 0.0f) return false;
        const WorldBox a = WorldBox::of(*area);
        const WorldBox r = WorldBox::of(*racket);
        const float r_ball = scenes::TennisLayout::kBallRadius;
        if (!a.contains(ball, r_ball)) return false;
        const float to_front = (ball.z - r_ball - r.max.z) / -vz;
        if (to_front > lead_) return false;
        pressed_ = true;
        return true;
    }

private:
    float lead_;
    float dt_;
    ws::Vector3 last_;
    bool has_last_ = false;
    bool pressed_ = false;
};

} // namespace wstest
