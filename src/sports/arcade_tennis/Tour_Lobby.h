#pragma once
// Tour_Lobby: the arcade tour's lobby. It shows the tour's progress (purse,
// equipped character, the current tournament's bracket and the next
// opponent) and runs its buttons: Play opens the next tour match, Shop the
// character shop (buy with diamonds, equip what is owned), Home the home
// menu. What cannot be afforded says so. Every change is saved at once.

#include <array>
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "src/sports/arcade_tennis/TourBook.h"
#include "src/sports/arcade_tennis/TourSave.h"

namespace ws {
class AudioSource;
class GameObject;
class Text;
} // namespace ws

class Tour_Lobby : public ws::Behaviour {
public:
    Tour_Lobby();
    std::string_view type_name() const override { return "Tour_Lobby"; }

    // Labels of the lobby and the shop (scene).
    ws::Text* Purse = nullptr;
    ws::Text* Character = nullptr;
    ws::Text* Trait = nullptr;
    ws::Text* TournamentName = nullptr;
    ws::Text* Trophies = nullptr;
    ws::Text* NextOpponent = nullptr;
    ws::Text* NextStrength = nullptr;
    std::array<ws::Text*, tour::kBracketSize> Seats{};  // quarter-final seats
    std::array<ws::Text*, 4> Semis{};                    // who stands in the semi-finals
    std::array<ws::Text*, 2> Finalists{};
    ws::GameObject* ShopPanel = nullptr;
    ws::Text* ShopMessage = nullptr;
    ws::Text* ShopPurse = nullptr;
    struct Row {
        ws::Text* state = nullptr;   // "Owned", "Equipped", "60 diamonds"
        ws::Text* button = nullptr;  // the button's caption: Buy, Equip, Equipped
    };
    std::array<Row, 6> Rows{};
    // Rebuilds the figure of the equipped character (the scene's builder).
    std::function<void(const tour::Character&)> ShowCharacter;

    tour::TourProgress Progress;

    void start() override;

    void Btn_Play();
    void Btn_Shop();
    void Btn_Home();
    void Btn_CloseShop();
    // The shop row's one button: buys when not owned, else equips.
    void Btn_Character(int index);

    // Shows the progress on every label.
    void Refresh();

private:
    void click();
    ws::AudioSource* Naudio = nullptr;
};
