#pragma once
// AnimatorSystem: advances every active, enabled Animator and Animation once
// a frame, after update and the timed sequences and before late_update, so
// late_update and drawing see this frame's poses. Animators run on the
// scaled frame time (a time scale of 0 freezes them) unless set to run on
// the frame clock; clip animations always run on the scaled time.

#include <string_view>

#include "engine/core/system.h"

namespace ws {

class AnimatorSystem : public System {
public:
    std::string_view system_name() const override { return "animation"; }
    void after_update(World& world) override;

    static AnimatorSystem* of(World& world);
};

} // namespace ws
