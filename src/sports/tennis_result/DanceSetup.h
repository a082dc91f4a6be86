#pragma once
// DanceSetup: puts the two dancing characters on the result screen. On
// wake-up it builds the player's and the opponent's character templates from
// the resources at their places, switches off every behaviour of theirs but
// the one that poses their limbs (the match behaviours have no ball to play
// here), gives both animators the dance controller and hands them to the
// scene's DanceScene as `player` and `opponent`.
//
// Without either template it logs one warning and places nobody; the screen
// goes on without dancers.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"

namespace ws {
class Animator;
class AnimatorController;
class GameObject;
class Transform;
} // namespace ws

class DanceSetup : public ws::Behaviour {
public:
    // The character templates, in the resource folder of characters.
    static constexpr const char* kPlayerTemplate = "Characters/Sara_base";
    static constexpr const char* kOpponentTemplate = "Characters/M_female";
    static constexpr const char* kMissingTemplateLine = "DanceSetup: no player or opponent template in the resources";

    std::string_view type_name() const override { return "DanceSetup"; }

    // Scene data.
    ws::Transform* playerPosition = nullptr;
    ws::Transform* opponentPosition = nullptr;
    std::shared_ptr<const ws::AnimatorController> danceController;
    std::string playerTemplate = kPlayerTemplate;
    std::string opponentTemplate = kOpponentTemplate;

    void awake() override;

    // The characters placed (null until awake, or without templates).
    ws::GameObject* playerCharacter() const { return player_; }
    ws::GameObject* opponentCharacter() const { return opponent_; }

private:
    ws::GameObject* place(const std::string& name, const ws::Transform* at);
    ws::Animator* prepare(ws::GameObject& character);

    ws::GameObject* player_ = nullptr;
    ws::GameObject* opponent_ = nullptr;
};
