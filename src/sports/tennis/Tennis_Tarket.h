#pragma once
// Tennis_Tarket: a target marker. Each new ball places three, one at each of
// its hit points; the player's character stops running when it reaches any
// of them, and they go back to the pool when the ball is over (BallClear).
// Markers update before the controller (execution order, set by the
// scene), so they see the end of a ball even when the next one is spawned
// in the same frame.

#include "engine/core/behaviour.h"
#include "engine/core/object_pool.h"

class Tennis_Player;
class Tennis_Controller;

class Tennis_Tarket : public ws::Behaviour, public ws::Poolable {
public:
    static constexpr int kExecutionOrder = -100;

    std::string_view type_name() const override { return "Tennis_Tarket"; }

    float StopTime = 0.0f; // never read
    Tennis_Player* TP = nullptr;     // by the tag "Player"
    Tennis_Controller* TC = nullptr; // by the tag "Control"

    void on_spawn() override;
    void update() override;
    void on_trigger_enter(ws::Collider& other) override;

private:
    bool in_play_ = false;
};
