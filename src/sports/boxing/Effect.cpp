/*
 * Shows a verdict as a picture, an animator trigger and the two boxers' expressions; whatever the
 * scene leaves unset is skipped.
 */
#include "src/sports/boxing/Effect.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "src/kit/Face.h"
#include "src/sports/boxing/BoxingScene.h"

void Effect::start() {
    // The faces show the verdict: effort and a wince for a hit, surprise for a miss.
    const auto face_of = [this](const char* name) {
        ws::GameObject* o = world().find(name);
        return o ? o->get_component_in_children<kit::Face>() : nullptr;
    };
    BoxerFace = face_of(scenes::boxing_names::kBoxer);
    OpponentFace = face_of(scenes::boxing_names::kOpponent);
}

void Effect::TextHitEffect(int p_num) {
    // An index outside the array changes nothing, neither picture nor faces.
    if (p_num < 0 || p_num >= static_cast<int>(EffectTextSprite.size())) return;
    if (EffectTextImage) EffectTextImage->set_sprite(EffectTextSprite[static_cast<std::size_t>(p_num)]);
    if (EffectText) EffectText->set_trigger(hit);
    // The last sprite is the miss: with five, index 4.
    const bool missed = p_num == static_cast<int>(EffectTextSprite.size()) - 1;
    if (BoxerFace) BoxerFace->set(missed ? kit::Expression::Miss : kit::Expression::Hit);
    // A miss leaves the opponent's face as it was, since no punch reached it.
    if (OpponentFace && !missed) OpponentFace->set(kit::Expression::Miss);
}

void Effect::NoteHitEffect() {
    if (noteHitAnimator) noteHitAnimator->set_trigger(hit);
}
