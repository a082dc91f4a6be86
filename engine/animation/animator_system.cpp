/*
 * Walks the world's animators first and its clip animations second, handing each enabled one its
 * time step.
 */
#include "engine/animation/animator_system.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace ws {

void AnimatorSystem::after_update(World& world) {
    const Time& time = world.time();
    world.for_each_object_of_type<Animator>([&time](Animator& a) {
        // The step is dropped, not saved up, so an animator does not catch up when enabled again.
        if (!a.enabled()) return;
        a.advance(a.update_mode == Animator::UpdateMode::UnscaledTime ? time.unscaled_delta_time : time.delta_time);
    });
    world.for_each_object_of_type<Animation>([&time](Animation& a) {
        if (a.enabled()) a.advance(time.delta_time);
    });
}

AnimatorSystem* AnimatorSystem::of(World& world) { return world.system<AnimatorSystem>(); }

} // namespace ws
