#pragma once
// Effect: the feedback of a judged punch: the verdict picture that pops
// above the lane and the flash of the centre frame.

#include <array>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"

namespace kit {
class Face;
}
namespace ws {
class Animator;
class Image;
struct Sprite;
} // namespace ws

class Effect : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Effect"; }

    std::string hit = "Hit";                 // the trigger on both animators
    ws::Animator* noteHitAnimator = nullptr; // scene: the centre frame's flash
    ws::Animator* EffectText = nullptr;      // scene: the verdict picture's pop
    ws::Image* EffectTextImage = nullptr;    // scene
    std::array<std::shared_ptr<ws::Sprite>, 5> EffectTextSprite; // scene: by verdict index, 4 the miss
    kit::Face* BoxerFace = nullptr;    // the player's boxer (found at start)
    kit::Face* OpponentFace = nullptr; // the sparring opponent

    void start() override;

    // Verdict p_num (0 to 4): its picture, popped.
    void TextHitEffect(int p_num);
    void NoteHitEffect();
};
