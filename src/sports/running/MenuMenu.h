#pragma once
// MenuMenu: the run menu of "Running_Result". Shows the purse (counting up
// or down to a new value), the total distance, the latest run's metres and
// coins, mission 0 with its progress and reward (doubled for runner 1: the
// runner shown, or for a completed mission the runner that ran), and the
// chosen runner with its price. Its buttons collect a completed mission's
// reward, replace the mission, switch runner, start a run (paying the
// runner's price; too few coins, or a rewarded advertisement still to be
// watched, are said in RunNote) or go home. The runner chosen here reaches
// the save file only once it is paid for.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "src/sports/running/GameData.h"

namespace ws {
class Animator;
class AudioClip;
class AudioSource;
class Text;
} // namespace ws
class orrinAds;

class MenuMenu : public ws::Behaviour {
public:
    MenuMenu();
    std::string_view type_name() const override { return "MenuMenu"; }

    ws::GameObject* Ads = nullptr; // (scene) carries the advertisement check
    orrinAds* UADS = nullptr;
    std::vector<ws::GameObject*> Characters; // (scene) runner models by index
    std::vector<int> characterCost;          // (scene) price of each runner; 0 free
    int characterIndex = 0;
    ws::Animator* Anim = nullptr;
    ws::Text* ChrCost = nullptr;          // (scene)
    ws::GameObject* CoinImage = nullptr;  // (scene)
    std::vector<ws::Text*> missionDescription, missionReward, missionProgress, missinButtonReward; // element 0
    std::vector<ws::GameObject*> RewardButton; // by mission index
    ws::Text* coinsText = nullptr;
    ws::Text* RunText = nullptr;
    ws::Text* LastRunText = nullptr;   // (scene) "Last run: 523 m"
    ws::Text* LastCoinsText = nullptr; // (scene) "Last run: +12"
    ws::Text* RunNote = nullptr;       // (scene) why "Run!" did not start a run

    static constexpr std::string_view kWatchAdNote = "Watch the advertisement to the end to keep running";
    float animationTime = 1.5f;
    float initialNumber = 0.0f, desiredNumber = 0.0f, currentNumber = 0.0f;
    GameData gameData;
    std::string Particle;            // (scene) celebration template, tagged "Bat"
    ws::Transform* Base = nullptr;   // (scene) where it shows
    ws::AudioSource* Naudio = nullptr;
    std::shared_ptr<const ws::AudioClip> BGM_Running, CoinCount, Wow;
    bool sucess = false; // the shown mission is complete, its reward not taken
    std::string Distance, coinDisplay, missionMaxThound, missionProgressThound, missionCurrentProgressThound,
        RewardThound;

    void awake() override;
    void start() override;
    void update() override;

    void SetMission();
    void GetReward(int missionIndex);
    void Reload(int missionIndex);
    void ChangeCharacter(int index);
    void StartRun();
    void EndRun();

    // The reward shown and paid for mission 0 with the runner shown.
    int ShownReward(int reward) const;

private:
    void ShowRunText();
    void ShowLastRun();
    void Note(const std::string& text);
    void ShowCharacter();
    void ShowPrice();
    void RemoveCelebration();
    void PlayAtMenu(const std::shared_ptr<const ws::AudioClip>& clip);
    int Price() const;

    int shownPurse_ = -1;
    bool backArmed_ = false; // the back key was up since the menu opened
};
