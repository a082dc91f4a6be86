/*
 * Drives the run menu: it shows the purse, the distances, the chosen runner and mission 0, pays
 * rewards into the purse, charges for runners and starts runs. awake loads the saved record into
 * gameData, and start takes the runner and the purse counter from it. The purse label follows
 * currentNumber, which update moves towards desiredNumber whenever coins change. Missions belong
 * to Game_Manager; replacing one there calls back into SetMission here.
 */
#include "src/sports/running/MenuMenu.h"

#include <cmath>
#include <cstdio>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "src/ads/AdSettings.h"
#include "src/ads/orrinAds.h"
#include "src/platform/AdService.h"
#include "src/platform/LaunchState.h"
#include "src/platform/SceneNames.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/running/Game_Manager.h"
#include "src/sports/running/MissionBase.h"
#include "src/sports/running/RunningScene.h"
#include "src/sports/running/SaveSystem.h"

namespace {
// Runner 1 doubles every mission reward.
constexpr int kBonusRunner = 1;
constexpr int kRewardFactor = 2;

// Null for an empty list, and a null entry comes back as it is, so callers test the result before
// use.
ws::Text* first(const std::vector<ws::Text*>& labels) { return labels.empty() ? nullptr : labels[0]; }
} // namespace

MenuMenu::MenuMenu() {
    // The strings are the registered names, so renaming a method does not change the name it is
    // called by.
    register_method("StartRun", [this] { StartRun(); });
    register_method("EndRun", [this] { EndRun(); });
    register_method("ChangeCharacter", [this](const ws::MessageArg& a) { ChangeCharacter(ws::message_int(a)); });
    register_method("GetReward", [this](const ws::MessageArg& a) { GetReward(ws::message_int(a)); });
    register_method("Reload", [this](const ws::MessageArg& a) { Reload(ws::message_int(a)); });
}

void MenuMenu::awake() {
    // Must come first: ShowRunText reads totalScore from this record.
    gameData = SaveSystem::LoadPlayer();
    ShowRunText();
    ShowLastRun();
}

void MenuMenu::ShowLastRun() {
    const LaunchState::Running& last = launch_state().running;
    if (!last.hasLastRun) {
        if (LastRunText) LastRunText->text = "Last run: none yet";
        if (LastCoinsText) LastCoinsText->text = "Last run: none yet";
        return;
    }
    // Whole metres, rounded down and not below zero: 812.7 shows as 812.
    const std::int64_t metres = static_cast<std::int64_t>(std::floor(std::max(last.lastRunMetres, 0.0f)));
    if (LastRunText) LastRunText->text = "Last run: " + MissionBase::Grouped(metres) + " m";
    if (LastCoinsText) LastCoinsText->text = "Last run: +" + MissionBase::Grouped(last.lastRunCoins);
}

void MenuMenu::Note(const std::string& text) {
    if (RunNote) RunNote->text = text;
}

void MenuMenu::ShowRunText() {
    Distance = MissionBase::Grouped(static_cast<std::int64_t>(std::floor(gameData.totalScore)));
    if (RunText) RunText->text = Distance + " m ";
}

void MenuMenu::start() {
    UADS = Ads ? Ads->get_component<orrinAds>() : nullptr;
    Naudio = game_object().get_component<ws::AudioSource>();
    // Set before ShowCharacter, which picks the visible runner and Anim from it.
    characterIndex = gameData.chrIndex;
    ShowCharacter();
    currentNumber = static_cast<float>(gameData.totalCoins);
    // All three numbers start equal, so the purse does not count up when the menu opens.
    desiredNumber = initialNumber = currentNumber;
    if (Naudio && BGM_Running) {
        Naudio->clip = BGM_Running;
        Naudio->loop = true;
        Naudio->play();
    }
    // Sets sucess, which the victory pose below depends on; Anim is already known from
    // ShowCharacter.
    SetMission();
    if (sucess && Anim) {
        Anim->play(scenes::run_anim::kVictoryState);
    }
    ShowPrice();
}

void MenuMenu::ShowCharacter() {
    // Cleared first, so if no runner matches characterIndex, Anim stays null rather than pointing
    // at the previous runner.
    Anim = nullptr;
    for (size_t i = 0; i < Characters.size(); ++i) {
        if (!Characters[i]) continue;
        Characters[i]->set_active(static_cast<int>(i) == characterIndex);
        if (static_cast<int>(i) == characterIndex) {
            Anim = Characters[i]->get_component_in_children<ws::Animator>();
        }
    }
}

int MenuMenu::Price() const {
    // A runner without an entry in the cost list is free.
    return characterIndex >= 0 && characterIndex < static_cast<int>(characterCost.size())
               ? characterCost[static_cast<size_t>(characterIndex)]
               : 0;
}

void MenuMenu::ShowPrice() {
    const int price = Price();
    if (ChrCost) ChrCost->text = price != 0 ? "- " + std::to_string(price) : std::string();
    if (CoinImage) CoinImage->set_active(price != 0);
}

int MenuMenu::ShownReward(int reward) const {
    // A completed mission was earned by the runner that ran, whichever is
    // shown now: switching runner before Collect changes nothing.
    const LaunchState::Running& last = launch_state().running;
    // With a reward of 500, a completed run by runner 1 shows 1000 even while runner 0 is on
    // display. Before completion the amount follows the runner on display.
    const int runner = sucess && last.hasLastRun ? last.lastRunner : characterIndex;
    return runner == kBonusRunner ? reward * kRewardFactor : reward;
}

void MenuMenu::SetMission() {
    MissionBase* mission = Game_Manager::GM ? Game_Manager::GM->GetMission(0) : nullptr;
    if (!mission) {
        return;
    }
    if (ws::Text* t = first(missionDescription)) t->text = mission->GetMissionDescription();
    // Must precede ShownReward, which uses sucess to choose between the last runner and the one on
    // display.
    sucess = mission->GetMissionComplete();
    RewardThound = MissionBase::Grouped(ShownReward(mission->reward));
    if (ws::Text* t = first(missionReward)) t->text = "Reward :" + RewardThound;
    if (ws::Text* t = first(missinButtonReward)) t->text = RewardThound;
    missionCurrentProgressThound = std::to_string(mission->progress + mission->currentProgress);
    missionMaxThound = MissionBase::Grouped(mission->max);
    if (ws::Text* t = first(missionProgress)) t->text = missionCurrentProgressThound + " / " + missionMaxThound;
    // This branch runs on every call while the mission is complete, so a change of runner spawns
    // the effect and plays the sound again.
    if (mission->GetMissionComplete()) {
        if (!RewardButton.empty() && RewardButton[0]) RewardButton[0]->set_active(true);
        if (ws::Text* t = first(missionReward)) t->text.clear();
        if (!Particle.empty() && Base) {
            world().instantiate(Particle, Base->position(), Base->rotation());
        }
        PlayAtMenu(Wow);
        // A completed mission restarts the count towards the rewarded advertisement, so the next
        // run start does not wait for one.
        UI_Manager::AdRewardedCount = 0;
        sucess = true;
    }
    SaveSystem::SavePlayer(gameData);
}

void MenuMenu::update() {
    if (currentNumber != desiredNumber) {
        // The speed scales with the whole gap, so any change takes about 1 / animationTime
        // seconds. From 100 to 600 with animationTime 2 the rate is 1000 coins a second, done in
        // half a second.
        const float step = animationTime * world().time().delta_time * std::fabs(desiredNumber - initialNumber);
        // Landing exactly on the target avoids overshoot and lets the inequality test above end
        // the count.
        if (std::fabs(desiredNumber - currentNumber) <= step) {
            currentNumber = desiredNumber;
        } else {
            currentNumber += currentNumber < desiredNumber ? step : -step;
        }
    }
    // The back key that ended the run is still held when the menu opens; a
    // hold counts here only once the key was up in this scene.
    const ws::Input* input = ws::Input::of(world());
    const bool back = input && input->get_key(ws::KeyCode::Escape);
    // Stays true once set. A key held from the first frame leaves it false until the release, and
    // the next press then counts.
    backArmed_ = backArmed_ || !back;
    if (back && backArmed_) {
        EndRun();
    }
    const int purse = static_cast<int>(std::floor(currentNumber));
    // The label is rebuilt only when the whole number of coins changes, not on every frame.
    if (coinsText && purse != shownPurse_) {
        shownPurse_ = purse;
        coinDisplay = MissionBase::Grouped(purse);
        coinsText->text = coinDisplay;
    }
}

void MenuMenu::RemoveCelebration() {
    // Removes at most one tagged object per call and does nothing when none is found.
    if (ws::GameObject* effect = world().find_with_tag(scenes::kCelebrationTag)) {
        world().destroy(effect);
    }
}

void MenuMenu::PlayAtMenu(const std::shared_ptr<const ws::AudioClip>& clip) {
    if (clip) {
        ws::play_clip_at_point(world(), clip, transform().position());
    }
}

void MenuMenu::GetReward(int missionIndex) {
    MissionBase* mission = Game_Manager::GM ? Game_Manager::GM->GetMission(missionIndex) : nullptr;
    if (!mission) {
        return;
    }
    RemoveCelebration();
    // A new count starts from the number now on screen, even if an earlier one is unfinished, and
    // update takes its speed from this gap.
    initialNumber = currentNumber;
    // Read the reward while the mission still exists and sucess still holds: GenerateMission below
    // destroys the mission, and its call to SetMission sets sucess anew.
    gameData.totalCoins = SaveSystem::AddCoins(gameData.totalCoins, ShownReward(mission->reward));
    desiredNumber = static_cast<float>(gameData.totalCoins);
    PlayAtMenu(CoinCount);
    SaveSystem::SavePlayer(gameData);
    ShowRunText();
    if (missionIndex >= 0 && missionIndex < static_cast<int>(RewardButton.size()) && RewardButton[static_cast<size_t>(missionIndex)]) {
        RewardButton[static_cast<size_t>(missionIndex)]->set_active(false);
    }
    // From here on the local mission pointer must not be used. GM needs no test, because the
    // mission was obtained through it.
    Game_Manager::GM->GenerateMission(missionIndex);
    if (Anim) Anim->set_bool(scenes::run_anim::kIsIdle, true);
    sucess = false;
}

void MenuMenu::Reload(int missionIndex) {
    if (Game_Manager::GM) Game_Manager::GM->GenerateMission(missionIndex);
}

void MenuMenu::ChangeCharacter(int index) {
    const int count = static_cast<int>(Characters.size());
    // With no runners, the wrap below would give index -1.
    if (count == 0) {
        return;
    }
    // index is a step, not a position. With two runners, 1 plus 1 wraps to 0, and 0 minus 1 wraps
    // to 1.
    characterIndex += index;
    if (characterIndex >= count) characterIndex = 0;
    if (characterIndex < 0) characterIndex = count - 1;
    ShowCharacter();
    ShowPrice();
    SetMission();
    // Comes after SetMission, which may just have added an effect for a completed mission.
    RemoveCelebration();
    Note("");
    // Not into gameData: the save file names a paid runner only once it is
    // paid for (StartRun), so no other way into the run gets it free.
}

void MenuMenu::StartRun() {
    // Checked before any payment, so a press that only brings up the advertisement costs no coins.
    if (UI_Manager::AdRewardedCount >= Game_Manager::kRewardedAdPending) {
        if (platform::AdService::is_ready(AdSettings::current().rewardedVideoPlacementId)) {
            // The rewarded card is due: the run waits for it, and the press
            // says so and offers the card again (a skipped one included).
            Note(std::string(kWatchAdNote));
            if (UADS) UADS->PlayRewardedAd();
            return;
        }
        // No card can be shown: the opportunity passes and the run goes on.
        UI_Manager::AdRewardedCount = 0;
    }
    const int price = Price();
    if (gameData.totalCoins < price) {
        Note("Not enough coins: this runner costs " + MissionBase::Grouped(price) + ", the purse holds " +
             MissionBase::Grouped(gameData.totalCoins));
        return;
    }
    // Runner 0 is not charged. For the others the price leaves the purse here, and the label
    // counts down to the new total.
    if (characterIndex != 0) {
        initialNumber = currentNumber;
        gameData.totalCoins = SaveSystem::AddCoins(gameData.totalCoins, -static_cast<std::int64_t>(price));
        desiredNumber = static_cast<float>(gameData.totalCoins);
        // Paid for this visit; the scene's price applies on the next one.
        if (characterIndex < static_cast<int>(characterCost.size())) {
            // Price now returns 0 for this runner, so a further press in this visit does not
            // charge again.
            characterCost[static_cast<size_t>(characterIndex)] = 0;
        }
    }
    gameData.chrIndex = characterIndex; // paid for (or free): the run takes it
    Note("");
    ShowRunText();
    // The record is written before the scene change, so the payment and the chosen runner are on
    // file when the run loads.
    SaveSystem::SavePlayer(gameData);
    if (Game_Manager::GM) Game_Manager::GM->StartRun();
    // Counts run starts. From 0, two presses load the run and bring the count to 2; the third then
    // meets the advertisement check above.
    ++UI_Manager::AdRewardedCount;
}

// Nothing needs saving here, since GetReward and StartRun save their own changes. A runner that
// was only looked at is dropped.
void MenuMenu::EndRun() { world().load_scene(scene_names::kHomeMenu); }
