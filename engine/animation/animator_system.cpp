#include "engine/animation/animator_system.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace ws {

void AnimatorSystem::after_update(World& world) {
    const Time& time = world.time();
    for (Animator* a : world.find_objects_of_type<Animator>()) {
        if (!a->enabled()) continue;
        a->advance(a->update_mode == Animator::UpdateMode::UnscaledTime ? time.unscaled_delta_time
                                                                         : time.delta_time);
    }
    for (Animation* a : world.find_objects_of_type<Animation>()) {
        if (a->enabled()) a->advance(time.delta_time);
    }
}

AnimatorSystem* AnimatorSystem::of(World& world) { return world.system<AnimatorSystem>(); }

} // namespace ws
