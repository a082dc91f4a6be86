#pragma once
// Boxing_Controller: the boxing ring's round, on "Player_Manager". It plays
// the music and the bell, turns touches (taps and swipes), the watch's wrist
// movements and, on the desktop, keys into punch codes (Hand) and has every
// punch judged against the notes (a wrist punch as the touch punch of its
// kind), ends
// the round when the clock runs out, shows the result, sets the next note
// level from the score and returns to the home menu when the player leaves
// the result alone for 15 s. It also sways its own object with the watch's
// tilt, keeps the landed punches in Graph_Manager::BoxingS and runs the
// activity meter.
//
// Round states (Swing): kRunning while the round runs, kOver after it ended.

#include <array>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "src/kit/PanelTrio.h"
#include "src/records/ActivityMeter.h"
#include "src/shell/GoNextSource.h"

namespace ws {
class AudioClip;
class AudioSource;
class Text;
} // namespace ws
class ComboManager;
class NoteManager;
class Result_Score;
class ScoreManager;
class Timer;
class TimingManager;
class Watch_Controller;

class Boxing_Controller : public ws::Behaviour, public PanelTrio, public GoNextSource {
public:
    Boxing_Controller();
    std::string_view type_name() const override { return "Boxing_Controller"; }

    static constexpr int kRunning = 0; // Swing
    static constexpr int kOver = 1;
    static constexpr float kResultTimeout = 15.0f; // seconds the result waits for the player
    static constexpr float kSwayDegrees = -10.0f;  // per unit of watch tilt

    // Touch gestures, as fractions of the screen: a tap moves less than
    // kTapFraction of the height; a swipe sideways moves more than
    // kSwipeFraction of the width, and stays level within kSwipeFraction of
    // the height; a swipe up rises more than kRiseFraction of the height.
    static constexpr float kTapFraction = 0.05f;
    static constexpr float kSwipeFraction = 0.05f;
    static constexpr float kRiseFraction = 0.001f;
    // Wrist: a punch needs more than kWristTotal of continuous tilt change.
    static constexpr float kWristTotal = 6.0f;

    ws::GameObject* WCO = nullptr; // scene: carries the watch controller
    Watch_Controller* WC = nullptr;
    TimingManager* theTimingManager = nullptr;
    TimingManager* theTiming = nullptr; // the same component
    NoteManager* theNote = nullptr;
    Result_Score* theResult = nullptr;
    ComboManager* theCombo = nullptr;
    ScoreManager* theScoreManager = nullptr;
    ws::GameObject* TW = nullptr; // scene: carries the round clock
    Timer* T = nullptr;
    ws::Text* CenterT = nullptr;  // scene
    ws::Text* txtLevel = nullptr; // scene

    int Hand = 0;    // punch code being thrown (punch::k...), 0 when none
    int Combo = 0;   // wrist hand selector: punch::kLeftHand or kRightHand
    float LTime = 0.0f; // until when a wrist punch goes with the right hand
    float RTime = 0.0f; // until when a wrist punch goes with the left hand
    ws::Vector2 startPos;
    int Count = 0;   // punches landed on the opponent in this visit
    // Judged hits the opponent has still to take; it takes each one, also
    // while it reacts to the last (Boxing_Enemy1).
    int HitsToLand = 0;
    float HitThrownAt = 0.0f; // game time of the oldest hit still to land
    // Which of the hits still to land were perfect (bit 0 the oldest): a
    // perfect one throws sparks where it lands.
    unsigned PerfectToLand = 0;
    static constexpr int kMostOwed = 32; // bits of PerfectToLand
    // The opponent takes the oldest hit still owed: whether it was perfect.
    bool TakeOwedHit();
    int PunchSerial = 0;      // + 1 for every punch thrown, so the boxer sees a new one mid-punch
    int Swing = kRunning;
    bool goNext = false;
    float HitTime = 0.0f;
    float GetTime = 0.0f;   // scene: round length, seconds
    float StartTime = 0.0f; // the round length the clock takes
    std::shared_ptr<const ws::AudioClip> BGM_Boxing;      // scene
    std::shared_ptr<const ws::AudioClip> SFX_Boxing_Bell; // scene
    ws::AudioSource* Naudio = nullptr;
    ActivityMeter Meter;

    void start() override;
    void update() override;

    void GONext();
    void ReGameMenu();
    void GoQuitMenu();
    void UI_Display();

    // GoNextSource, for MenuManager4: the result stays behind a quit panel
    // opened over it.
    bool go_next() const override { return goNext || ResultHeld(); }
    // The round is over and the quit panel covers its result.
    bool ResultHeld() const { return Swing == kOver && is_open(QU); }

    // The result card's words (scene; may be missing): the grade, the level
    // change and the countdown to the home menu.
    ws::Text* txtGrade = nullptr;
    ws::Text* txtLevelChange = nullptr;
    ws::Text* txtLeaving = nullptr;
    // The round's number over its clock and in the card's title (scene; may be missing).
    ws::Text* txtRound = nullptr;
    ws::Text* txtRoundOver = nullptr;
    int Round = 1; // the round of this visit: 1, then + 1 for each Next

    // The grade of a round: the share of its notes hit, weighted by window.
    static const char* GradeFor(const std::array<int, 5>& record);

    // The note level a round's final score earns.
    static int LevelForScore(int score);
    // The wrist table: the punch of a tilt for a hand; 0 outside its open intervals.
    static int WristPunch(float tx, int combo);

    // Throws and judges one punch of this code as a note of this kind.
    void Punch(int hand, int kind);

private:
    void EndRound();
    void ReadInput();
    void ReadTouch();
    void ReadWrist();
    void ReadKeys();
    void OnTouchEnded(ws::Vector2 end);
    float now() const;

    void ShowCountdown();
    void ShowRound();
    void ShowLevelChange(int before, int after);

    int shownLevel_ = -1; // the level on txtLevel, so it is written only when it changes
    int shownLeaving_ = -1;
    float resultLeft_ = 0.0f; // seconds the result had left when a quit panel covered it
    double resultDue_ = 0.0;  // frame-clock time the result leaves for the home menu
    double frame_now() const;
    float ResultLeft() const;
};
