#pragma once
// DanceScene: the screen after every tennis match. It shows the outcome
// ("Winner" or "Keep trying!"), the score and tournament texts of the match
// record, two dancing characters and a bar that fills over `duration`
// seconds. It keeps the tournament progression in the preference store
// (three wins in a row win a tournament; see TournamentKeys.h). A tap, or
// the full bar, moves on: after a win straight to `nextScene`; after a loss
// to the tournament ladder, whose pictures are revealed one by one before
// the player's marker moves and a tap leaves, for the home menu while the
// stored level is below 4 and for `nextScene` from level 4 on.
//
// The advertisement check runs when the screen moves on, and the ladder's
// tap counts one rewarded opportunity (UI_Manager::AdRewardedCount).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "src/sports/tennis_result/TournamentTitle.h"

namespace ws {
class AnimatorController;
class Animator;
class AudioSource;
class CanvasGroup;
class GameObject;
class Image;
class MeshRenderer;
class Text;
class Transform;
struct Sprite;
} // namespace ws

class orrinAds;

class Watch_Controller;

class DanceScene : public ws::Behaviour {
public:
    static constexpr const char* kWonTitle = "Winner";
    static constexpr const char* kLostTitle = "Keep trying!";
    // Dance types of the characters' "Type" parameter.
    static constexpr int kDanceWinner = 7;
    static constexpr int kDanceLoser = 0;
    // From this stored level on, the ladder leads on to `nextScene`.
    static constexpr int kLevelForNextScene = 4;
    static constexpr float kHomeMenuDelay = 0.25f; // lets the transition start

    DanceScene();
    std::string_view type_name() const override { return "DanceScene"; }

    orrinAds* ADS = nullptr;
    std::vector<ws::MeshRenderer*> renderers; // stage recoloured by the outcome
    ws::Color winMat = ws::Color::white();
    ws::Color loseMat = ws::Color::gray();
    float duration = 5.0f; // seconds the bar takes to fill
    std::vector<ws::Transform*> characters;            // never read
    std::shared_ptr<const ws::AnimatorController> idle; // never read
    // Ladder pictures by character number (0 is the player).
    std::vector<std::shared_ptr<ws::Sprite>> characterTextures;
    std::vector<ws::Image*> images; // the six ladder slots
    ws::Text* title = nullptr;
    ws::Animator* titleAnim = nullptr; // bool "Won"
    std::string nextScene;
    ws::Animator* player = nullptr;   // set by DanceSetup; int "Type"
    ws::Animator* opponent = nullptr;
    ws::Text* score = nullptr;
    ws::Text* level = nullptr;
    ws::Image* bar = nullptr;
    ws::AudioSource* winAudio = nullptr;
    ws::AudioSource* loseAudio = nullptr;
    ws::Text* bonusLabel = nullptr;  // the bonus button's caption
    static constexpr const char* kBonusCaption = "Arcade Tour";
    ws::Animator* mainPanel = nullptr; // trigger "Fade"
    ws::GameObject* tournamentInfo = nullptr; // the ladder panel
    ws::Text* tournamentTitle = nullptr;
    std::vector<TournamentTitle> tournamentNames;
    ws::Transform* playerIndicator = nullptr;
    std::vector<ws::Transform*> targets; // marker places 0, 1, 2
    float indicatorSpeed = 200.0f;       // units per second
    float revealDelay = 0.4f;            // seconds between ladder pictures
    float tournamentPanelDuration = 0.0f; // never read
    ws::Animator* transition = nullptr;  // trigger "transition"
    ws::CanvasGroup* tournamentGroup = nullptr;
    ws::CanvasGroup* cupGroup = nullptr;
    ws::GameObject* bonusButton = nullptr;
    ws::GameObject* ADSOrrin = nullptr;
    // The scene's watch controller: in watch control a raise of the wrist
    // goes on as a tap does.
    Watch_Controller* WC = nullptr;
    // Tilt X a raised wrist passes (the arm comes up from hanging, about -10).
    static constexpr float kRaisedTiltX = 5.0f;
    // A raise counts only once the screen has settled (kSettleSeconds after
    // it opened) and the wrist has then been held low for kLowHoldSeconds:
    // an arm still swinging from the match's last point is no answer.
    static constexpr float kSettleSeconds = 1.5f;
    static constexpr float kLowHoldSeconds = 0.5f;
    // On the ladder: says that a lost match ends the player's tournament
    // (the marker then stays at the place where the player went out).
    ws::Text* outLabel = nullptr;
    static constexpr const char* kOutText = "You are out of the tournament";
    // The record's level text as a player reads it: a word and the number
    // after it apart ("Tournament4" shows as "Tournament 4").
    static std::string readable(const std::string& text);
    ws::Vector3 indicatorTarget;
    bool moveIndicator = false;
    bool won = true;
    bool wonTournament = false;

    void awake() override;
    void start() override;
    void update() override;

    // Draws a new ladder: the characters of the other places and the
    // opponent numbers of all seven.
    void SetCharacterData();
    // Reveals the ladder pictures up to the stage `tournamentMatch` and sets
    // where the marker starts and goes.
    ws::Sequence AssignTextures(int tournamentMatch);
    ws::Sequence Continue();
    ws::Sequence LoadScene(bool bonus);
    void LoadBonus();
    // The screen's Menu button: the way home after any match (a won one
    // otherwise leads only into the next). It runs the advertisement check
    // as every way out does.
    void GoHome();
    void TryAd() {}
    void LoadCharacters() {}

    // Whether the screen has begun to leave (a second tap does nothing).
    bool leaving() const { return leaving_; }

private:
    void read_match_record();
    void record_win();
    void record_loss();
    void show_tournament_title(int tournament);
    static bool ladder_drawn();
    // A tap, Return, Space or the back key this frame, or (in watch
    // control) a deliberate raise of the wrist.
    bool go_on_asked();
    bool ladder_hidden() const;
    void check_ads();
    void show_picture(size_t slot, int character);

    bool continued_ = false; // Continue has started
    bool leaving_ = false;   // a scene load is on its way
    float opened_at_ = 0.0f;   // game time of the start-up
    float low_since_ = -1.0f;  // game time since which the wrist is low; -1 while raised
};
