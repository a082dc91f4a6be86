/*
 * Fires one shared trigger name on two separate animators, for the verdict picture and the frame
 * flash.
 */
#include "src/sports/boxing/Effect.h"

#include "engine/animation/animator.h"
#include "engine/ui/image.h"

void Effect::TextHitEffect(int p_num) {
    // An index outside the picture array shows nothing.
    if (p_num < 0 || p_num >= static_cast<int>(EffectTextSprite.size())) return;
    if (EffectTextImage) EffectTextImage->set_sprite(EffectTextSprite[static_cast<std::size_t>(p_num)]);
    if (EffectText) EffectText->set_trigger(hit);
}

void Effect::NoteHitEffect() {
    if (noteHitAnimator) noteHitAnimator->set_trigger(hit);
}
