#pragma once
// PinSetterControl: the machine at the end of the lane. It sets the rack at
// scene start, waits 3 s after the ball enters its trigger volume, counts the
// fallen pins, applies the frame rules and reports the bowl to the score
// keeper on the main camera, shows the strike and spare panels, sweeps the
// lane and sets the next rack (only the standing pins within a frame), and
// ends the game after the tenth frame.
//
// Its object carries an Animation with the clips "cleanup_bar_show",
// "cleanup_bar_hide", "pin_cleanup" and "pin_set", a trigger volume behind
// the pins and the child "pin_setter" that lowers a new rack.
//
// Cycle after the ball enters (bar hidden): 3 s settle, judgement, 1.1 s bar
// down, 2 s sweep, 1.1 s, 0.5 s lowering, 1.6 s set, 1.1 s bar up: ready
// again after about 10.4 s. At scene start there is no rack and the bar is
// down, so the first rack is ready after about 3.2 s.

#include <array>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/weak_ref.h"
#include "src/platform/LaunchState.h"
#include "src/sports/bowling/BowlingScene.h"

namespace ws {
class Animation;
class Animator;
class AudioClip;
class AudioSource;
} // namespace ws

class PinSetterControl : public ws::Behaviour {
public:
    enum VisibleState { VS_HIDDEN = 0, VS_VISIBLE = 1 };

    // What the frame rules made of one bowl.
    enum class Verdict { NoScore, Strike, Spare, Open };
    struct Judgement {
        Verdict verdict = Verdict::Open;
        bool gameOver = false; // the tenth frame ended; the counters are reset
    };

    static constexpr int kPins = 10;

    PinSetterControl();
    std::string_view type_name() const override { return "PinSetterControl"; }

    // Scene data and state, in the order the scene shows them.
    scenes::BowlingScene::Refs Scene;         // the keeper and the panels, from the builder
    std::string pinGroupTemplate;             // the rack template
    ws::WeakRef<ws::GameObject> currentPinGroup;
    ws::WeakRef<ws::GameObject> pinSetter;    // the child "pin_setter"
    VisibleState cleanupBarVisible = VS_VISIBLE;
    std::array<bool, kPins> pinSetList;       // pin i + 1 stands for the next bowl
    int bowlCount = 0;
    int bowlFrame = 1;
    int finalFrameStrikes = 0;
    int finalFrameSpares = 0;
    bool bReadyToBowl = true;
    bool endGame = false;
    std::shared_ptr<const ws::AudioClip> Clap;     // applause for strikes and spares
    std::shared_ptr<const ws::AudioClip> DisPoint; // the no-score sound

    // Final score of the last finished game, kept for the whole run.
    inline static int& FinalScore = launch_state().bowling.FinalScore;

    void start() override;
    void on_trigger_enter(ws::Collider& other) override;

    // A ball that stopped on the lane before the pins never reaches the
    // trigger volume; it is a bowl all the same (of 0 pins): judged as an
    // arrival is, once. The controller calls it when its ball lies still.
    void BallStoppedShort();
    // The ball of the coming bowl has arrived (or been reported short).
    bool BallArrived() const { return ballArrived_; }

    // The frame rules: counts this bowl, decides what it was and advances the
    // frame counters (resetting them when the game ends).
    Judgement JudgeBowl(int pinsKnockedDown, int pinsLeft);

    // A message for the score keeper on the main camera.
    struct KeeperMessage {
        const char* method;
        ws::MessageArg arg;
    };
    // What the keeper hears of a judged bowl (a strike or a spare once its
    // panel has been shown).
    static KeeperMessage BowlReport(Verdict verdict, int pinsKnockedDown);
    // What it hears once the next rack stands, in this order.
    std::array<KeeperMessage, 3> ReadyReports() const;
    // A pin leaning more than about 11.5 degrees, or dropped off the deck.
    static bool PinIsDown(const ws::GameObject& pin);
    static std::string PinName(int number) { return "bowling_pin" + std::to_string(number); }

    // The cycle.
    ws::Sequence BallArrival();
    bool ballArrived_ = false;
    ws::Sequence StartBowl(ws::GameObject* ballObj);
    ws::Sequence Strike();
    ws::Sequence Spare(int pinsKnockedDown);
    void OpenFrame(int pinsKnockedDown, int pinsLeft);
    void NoScore();
    ws::Sequence GameOver();
    ws::Sequence Card();
    void RePlay();
    // The frame a player reads: the one being bowled, and the tenth from
    // the end of a game until RePlay (the counters are already back at 1).
    int shown_frame() const { return endGame ? 10 : bowlFrame; }
    ws::Sequence ShowCleanupBar();
    ws::Sequence HideCleanupBar();
    ws::Sequence CleanupPins();
    ws::Sequence SetPins();
    ws::AudioSource* PlayAudioClip(const std::shared_ptr<const ws::AudioClip>& clip, ws::Vector3 position, float volume);

private:
    void SendToMainCamera(const KeeperMessage& message);
    static void SetPanelOpen(ws::Animator* panel, bool open);
    bool AnimationPlaying() const;
    void PlayClip(std::string_view clip); // by name, with no string made for it
    std::string logLine_; // kept: the open bowl's log line is built in it without a new string
    static constexpr size_t kLogLineRoom = 64; // "Knocked down 9 pins, 10 pins still standing." and more
    void ResetRack() { pinSetList.fill(true); }
    // The rack is made once and then swept and set again: a new rack in
    // every cycle cost hundreds of allocations (its pins, their bodies and
    // shapes). The swept rack is parked out of sight, its pins still, and
    // the next set takes it back, every pin at its place in the rack.
    ws::GameObject* TakeRack();
    void ParkRack(ws::GameObject& rack);
    struct PinPose {
        ws::Vector3 position;
        ws::Quaternion rotation;
    };
    std::array<PinPose, kPins> pinPoses_{};
    ws::WeakRef<ws::GameObject> spareRack_;

    ws::Animation* animation_ = nullptr;
    int reportsPending_ = 0; // strike and spare reports still on their 2 s panel
};
