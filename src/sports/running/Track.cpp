#include "src/sports/running/Track.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "src/input/Watch_Controller.h"
#include "src/sports/running/ChangeLane.h"
#include "src/sports/running/RunningScene.h"
#include "src/sports/running/Running_Controller.h"
#include "src/sports/running/SaveSystem.h"

namespace {
// Count ranges of the two runners under touch control: the second runner
// (which costs coins) meets more coins and more obstacles.
constexpr ws::Vector2 kRunner0Coins{5, 10}, kRunner0Obstacles{7, 10};
constexpr ws::Vector2 kRunner1Coins{10, 15}, kRunner1Obstacles{12, 17};
constexpr int kWatchCoins = 2;
constexpr float kFirstCoinZ = 10.0f; // coins start this far into the segment
constexpr float kCoinSpread = 5.0f;  // each coin 0..kCoinSpread beyond the last
constexpr float kCoinGap = 1.0f;     // plus at least this
constexpr float kObstacleSpread = 1.0f;
} // namespace

// A segment the scene set up makes its pool as the scene loads, so the
// run's first frames make nothing.
void Track::awake() {
    gameData = SaveSystem::LoadPlayer();
    if (Offset > 0 && !Obstacles.empty()) MakePool();
}

// With 7 and 10 the dropped fraction gives 7, 8 or 9, and 10 only if the draw lands exactly on the
// upper end. The clamp matters under watch control, where subtracting minusNum can take the range
// below 0 and start casts the result to an unsigned size.
int Track::DrawCount(float min, float max) {
    const int n = static_cast<int>(world().random().range(min, max));
    return n < 0 ? 0 : n;
}

void Track::Create(std::vector<ws::GameObject*>& into, const std::string& templateName) {
    ws::GameObject* o = world().instantiate(templateName, transform().position(), ws::Quaternion::identity(),
                                            &transform());
    if (!o) {
        return; // the world logged the missing template
    }
    // Stays hidden until it has been placed, as it is made at the segment's own origin.
    o->set_active(false);
    into.push_back(o);
}

void Track::start() { MakePool(); }

void Track::MakePool() {
    if (poolMade_) return;
    poolMade_ = true;
    int obstacleCount = 0;
    int coinCount = 0;
    // Watch control never uses the last kind (the tall barrier).
    size_t kinds = Obstacles.size();
    if (Watch_Controller::WatchC) {
        obstacleCount = DrawCount(numberOfObstacles.x - static_cast<float>(minusNum),
                                  numberOfObstacles.y - static_cast<float>(minusNum));
        coinCount = kWatchCoins;
        kinds = kinds > 0 ? kinds - 1 : 0;
    } else {
        if (gameData.chrIndex == 0) {
            numberOfCoins = kRunner0Coins;
            numberOfObstacles = kRunner0Obstacles;
        } else if (gameData.chrIndex == 1) {
            numberOfCoins = kRunner1Coins;
            numberOfObstacles = kRunner1Obstacles;
        }
        obstacleCount = DrawCount(numberOfObstacles.x, numberOfObstacles.y);
        coinCount = DrawCount(numberOfCoins.x, numberOfCoins.y);
    }
    newObstacles.reserve(static_cast<size_t>(obstacleCount));
    newCoins.reserve(static_cast<size_t>(coinCount));
    for (int i = 0; i < obstacleCount && kinds > 0; ++i) {
        const int kind = world().random().range(0, static_cast<int>(kinds));
        Create(newObstacles, Obstacles[static_cast<size_t>(kind)]);
    }
    for (int i = 0; i < coinCount; ++i) {
        Create(newCoins, Coins);
    }
    PositionateObstackles();
    PositionateCoins();
}

// One obstacle per stretch of Offset / N, the last near the segment's end.
void Track::PositionateObstackles() {
    const int n = static_cast<int>(newObstacles.size());
    if (n == 0) {
        return;
    }
    const int q = Offset / n;
    for (int i = 0; i < n; ++i) {
        ws::GameObject* o = newObstacles[static_cast<size_t>(i)];
        const float from = static_cast<float>(q * (i + 1));
        o->transform().set_local_position({0.0f, 0.0f, world().random().range(from, from + kObstacleSpread)});
        o->set_active(true);
        // Every lane, under watch control too: the runner keeps to the
        // middle lane there and jumps (a flick) or slides (a twist) past
        // what comes in it, so a run can end by the player's doing.
        if (ChangeLane* lane = o->get_component<ChangeLane>()) {
            lane->PositionLane();
        }
    }
}

// Coins 1 to 6 units apart, the first 10 to 15 units into the segment;
// collected ones come back.
void Track::PositionateCoins() {
    const ws::Vector3 here = transform().position();
    float z = kFirstCoinZ;
    for (ws::GameObject* coin : newCoins) {
        z = world().random().range(z, z + kCoinSpread);
        coin->transform().set_local_position({here.x, here.y, z});
        coin->set_active(true);
        if (ChangeLane* lane = coin->get_component<ChangeLane>()) {
            if (Watch_Controller::WatchC) {
                lane->PositionCoinLane();
            } else {
                lane->PositionLane();
            }
        }
        // Raises the lower bound for the next draw: after a coin at 12 the next one falls between
        // 13 and 18.
        z += kCoinGap;
    }
}

void Track::on_trigger_enter(ws::Collider& other) {
    if (!other.game_object().compare_tag(scenes::kPlayerTag)) {
        return;
    }
    if (Running_Controller* runner = other.game_object().get_component<Running_Controller>()) {
        runner->InCreaseSpeed();
    }
    const ws::Vector3 p = transform().position();
    // Two lengths put the segment just beyond a neighbour one length ahead: with Offset 100 it
    // goes from z 0 to 200, past the one at 100. The move comes before the placing because
    // PositionateCoins reads the segment's position.
    transform().set_position({0.0f, 0.0f, p.z + 2.0f * static_cast<float>(Offset)});
    PositionateObstackles();
    PositionateCoins();
}
