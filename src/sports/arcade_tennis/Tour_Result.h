#pragma once
// Tour_Result: the result of a tour match. The verdict and the score come
// first, then the diamonds earned appear line by line with their total and
// the new purse; a won final shows its trophy. Continue goes back to the
// lobby, Home to the home menu.

#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "src/sports/arcade_tennis/TourSave.h"

namespace ws {
class AudioSource;
class GameObject;
class Text;
} // namespace ws

class Tour_Result : public ws::Behaviour {
public:
    static constexpr float kLineSeconds = 0.6f; // between the diamond lines
    static constexpr size_t kLines = 6;

    Tour_Result();
    std::string_view type_name() const override { return "Tour_Result"; }

    ws::Text* Verdict = nullptr;
    ws::Text* Score = nullptr;
    ws::Text* Next = nullptr;
    std::array<ws::Text*, kLines> Lines{};
    ws::Text* Total = nullptr;
    ws::Text* Purse = nullptr;
    ws::GameObject* Trophy = nullptr;
    ws::Text* TrophyName = nullptr;

    tour::TourProgress Progress;

    void start() override;

    void Btn_Continue();
    void Btn_Home();

private:
    ws::Sequence Reveal();
    void click();
    ws::AudioSource* Naudio = nullptr;
};
