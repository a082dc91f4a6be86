#pragma once
// ComboManager: the streak of punches that hit a note of their own kind.
// A miss ends the streak; the longest streak of the round is kept apart.

#include <string>

#include "engine/core/behaviour.h"

namespace ws {
class Animator;
class GameObject;
class Text;
} // namespace ws

class ComboManager : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "ComboManager"; }

    // Above this many the combo's animator trigger fires on every rise.
    static constexpr int kComboShown = 2;

    ws::GameObject* goComboImage = nullptr; // declared by the scene; not used
    ws::Text* txtCombo = nullptr;           // scene
    int currentCombo = 0;
    int maxCombo = 0;
    ws::Animator* myAnim = nullptr;         // the animator on this object
    std::string animCombo = "ComboUp";

    void start() override;

    void IncreaseCombo(int p_num);
    // A miss: the streak is 0; the longest stays.
    void ResetCombo();
    // A new round: the longest streak goes too.
    void ResetRound();
    int GetCurrentCombo() const { return currentCombo; }
    int GetMaxCombo() const { return maxCombo; }

private:
    void show();
};
