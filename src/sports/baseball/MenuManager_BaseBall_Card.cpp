/*
 * Opens the score card by driving its animator's IsOpen bool. ShowMenu looks the panel up, keeps
 * its animator in card_ and closes it; start calls it once and update then sets the bool true on
 * every frame.
 */
#include "src/sports/baseball/MenuManager_BaseBall_Card.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/baseball/BaseBall_Ball.h"
#include "src/sports/baseball/BaseBall_Controller.h"
#include "src/sports/baseball/BaseBall_Player.h"
#include "src/sports/baseball/BaseballScene.h"

namespace {
constexpr const char* kIsOpen = "IsOpen";
}

void MenuManager_BaseBall_Card::start() {
    using Scene = scenes::BaseballScene;
    ShowMenu(CurrentMenu);
    BC = kit::require_component<BaseBall_Controller>(world(), Scene::kManager, type_name());
    BB = BBO ? BBO->get_component<BaseBall_Ball>() : nullptr;
    if (!BB) kit::report_missing_component(Scene::kBall, type_name());
    BP = kit::require_component<BaseBall_Player>(world(), Scene::kBatter, type_name());
}

void MenuManager_BaseBall_Card::update() {
    // Repeated each frame, so a later ShowMenu call closes the card only until the next update.
    if (card_) card_->set_bool(kIsOpen, true);
}

void MenuManager_BaseBall_Card::ShowMenu(Menu* /*menu*/) {
    ws::GameObject* card = kit::require(world(), scenes::BaseballScene::kCardPanel, type_name());
    card_ = card ? card->get_component<ws::Animator>() : nullptr;
    if (card_) card_->set_bool(kIsOpen, false);
}
