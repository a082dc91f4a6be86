#pragma once
// BaseBall_Load: on the batter. As the pitcher starts a throw, the batter
// loads: the front foot lifts and strides while the pitcher winds up, and
// is planted again before the release. It only raises the batter's "Load"
// trigger, and only while the batter rests in "Idle", so its stride is
// over (no blend running) before any swing can begin.

#include "engine/core/behaviour.h"

namespace ws {
class Animator;
}
class BaseBall_Pitcher;

class BaseBall_Load : public ws::Behaviour {
public:
    static constexpr const char* kLoad = "Load";
    static constexpr float kSeconds = 0.45f; // the stride, well inside the pitcher's wind-up

    std::string_view type_name() const override { return "BaseBall_Load"; }

    BaseBall_Pitcher* pitcher = nullptr; // scene: whose throw starts the load

    void start() override;
    void update() override;

private:
    ws::Animator* anim_ = nullptr;
    bool throwing_ = false; // the pitcher's throw seen last frame
};
