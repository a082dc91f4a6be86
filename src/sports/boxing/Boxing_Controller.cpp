/*
 * Runs a boxing round as a two-state machine: while Swing is kRunning, update() sways the object
 * and reads input, and once the clock reaches zero EndRound() shows the result and switches to
 * kOver, where a countdown leads to the home menu or back to kRunning. Taps, swipes, wrist tilts
 * and keys all end in Punch(), which has the timing manager judge the punch and queues a hit for
 * TakeOwedHit() to hand out later. Game time stamps the punches, while the result's countdown uses
 * the unscaled clock. Components found in start() may be null, so later code checks them before
 * use.
 */
#include "src/sports/boxing/Boxing_Controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/watch_overlay.h"
#include "src/platform/SceneNames.h"
#include "src/records/Graph_Manager.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/boxing/BoxingScene.h"
#include "src/sports/boxing/ComboManager.h"
#include "src/sports/boxing/Note.h"
#include "src/sports/boxing/NoteManager.h"
#include "src/sports/boxing/Punch.h"
#include "src/sports/boxing/Result_Score.h"
#include "src/sports/boxing/ScoreManager.h"
#include "src/sports/boxing/Timer.h"
#include "src/sports/boxing/TimingManager.h"

namespace {

// Final score ceilings of levels 1 to 4; above the last, level 5.
constexpr int kLevelCeilings[] = {300, 650, 1000, 2000};

// The wrist table: open intervals of the tilt X and their punches.
struct WristBand {
    float low, high;
    int left, right;
};
constexpr WristBand kWristBands[] = {
    {-4.0f, 1.0f, punch::kLeftStraight, punch::kRightStraight},
    {1.0f, 3.0f, punch::kLeftHook, punch::kRightHook},
    {3.0f, 6.0f, punch::kLeftTake, punch::kRightTake},
    {6.0f, 10.0f, punch::kLeftUpper, punch::kRightUpper},
};

// Grades by the round's weighted share of its notes hit, best first.
struct GradeBand {
    float share;
    const char* grade;
};
// GradeFor() takes the first row whose share is reached, so the rows must stay in descending
// order; each threshold is inclusive.
constexpr GradeBand kGrades[] = {{0.9f, "S"}, {0.75f, "A"}, {0.55f, "B"}, {0.35f, "C"}};
constexpr const char* kLowestGrade = "D";

// Keys: one for each note kind, as the touch gestures throw them.
struct KeyPunch {
    ws::KeyCode key;
    int hand;
    int kind;
};
// As with the swipes, Right throws a left hook and Left a right hook. The take punches have no
// key.
constexpr KeyPunch kKeyPunches[] = {
    {ws::KeyCode::Space, punch::kLeftStraight, punch::kKindStraight},
    {ws::KeyCode::Down, punch::kRightStraight, punch::kKindStraight},
    {ws::KeyCode::Right, punch::kLeftHook, punch::kKindLeftHook},
    {ws::KeyCode::Left, punch::kRightHook, punch::kKindRightHook},
    {ws::KeyCode::Up, punch::kRightUpper, punch::kKindUpper},
};

} // namespace

Boxing_Controller::Boxing_Controller() {
    // Registering these makes them callable by name, so the strings must stay in step with
    // whatever invokes them.
    register_method("GONext", [this] { GONext(); });
    register_method("ReGameMenu", [this] { ReGameMenu(); });
    register_method("GoQuitMenu", [this] { GoQuitMenu(); });
}

float Boxing_Controller::now() const { return static_cast<float>(world().time().time); }

// Each ceiling is inclusive: a score of 300 is still level 1, 301 is level 2, and 2001 passes all
// four ceilings and gives level 5.
int Boxing_Controller::LevelForScore(int score) {
    int level = 1;
    for (const int ceiling : kLevelCeilings) {
        if (score <= ceiling) return level;
        ++level;
    }
    return level;
}

// A tilt of 2.0 with the right hand gives a right hook; a tilt of exactly 1.0 lies in no band and
// gives kNone. Any combo other than kRightHand counts as the left hand.
int Boxing_Controller::WristPunch(float tx, int combo) {
    for (const WristBand& b : kWristBands) {
        if (tx > b.low && tx < b.high) return combo == punch::kRightHand ? b.right : b.left;
    }
    return punch::kNone;
}

// Misses add to the number judged but not to the weight. For a record of {5, 2, 1, 0, 2} the
// weight is 5 + 1.6 + 0.5 = 7.1 over 10 notes, a share of 0.71, so grade B.
const char* Boxing_Controller::GradeFor(const std::array<int, 5>& record) {
    float weighted = 0.0f;
    int judged = record[TimingManager::kMiss];
    for (int i = 0; i < TimingManager::kMiss; ++i) {
        weighted += static_cast<float>(record[static_cast<std::size_t>(i)]) *
                    scenes::BoxingLayout::kWeight[static_cast<std::size_t>(i)];
        judged += record[static_cast<std::size_t>(i)];
    }
    // A round with no judged notes would otherwise divide zero by zero.
    if (judged == 0) return kLowestGrade;
    const float share = weighted / static_cast<float>(judged);
    for (const GradeBand& g : kGrades) {
        if (share >= g.share) return g.grade;
    }
    return kLowestGrade;
}

void Boxing_Controller::start() {
    Naudio = game_object().get_component<ws::AudioSource>();
    if (Naudio && BGM_Boxing) {
        Naudio->clip = BGM_Boxing;
        Naudio->loop = true;
        Naudio->play();
    }
    if (Naudio && SFX_Boxing_Bell) Naudio->play_one_shot(SFX_Boxing_Bell);

    theResult = world().find_object_of_type<Result_Score>();
    theCombo = world().find_object_of_type<ComboManager>();
    theScoreManager = world().find_object_of_type<ScoreManager>();
    theTimingManager = theTiming = world().find_object_of_type<TimingManager>();
    theNote = world().find_object_of_type<NoteManager>();
    WC = WCO ? WCO->get_component<Watch_Controller>() : nullptr;
    T = TW ? TW->get_component<Timer>() : nullptr;

    kit::force_watch_control_in_viewer(world());
    if (theNote) theNote->NoteActive = true;
    if (CenterT) CenterT->text = "Score";
    goNext = false;
    StartTime = GetTime;
    Round = 1;
    ShowRound();
    Meter.Start();
    Meter.TpxyA = 0.0f;
    fetch_panel_animators();
}

void Boxing_Controller::update() {
    if (PanelTrio::back_key_held(world())) {
        // The time left is saved before the quit panel opens, and only if it is not open yet,
        // because ResultLeft() is what ReGameMenu() has to restore.
        if (Swing == kOver && !is_open(QU)) resultLeft_ = ResultLeft();
        set_open(QU, true);
        set_open(GA, false);
        goNext = false;
    }
    if (Swing == kOver) {
        // The result's countdown runs on the frame clock, as the card's own
        // does while a covering panel holds the game; a quit panel over the
        // result holds it where it stood. HitTime follows it in game time.
        if (ResultHeld()) resultDue_ = frame_now() + resultLeft_;
        HitTime = now() + ResultLeft();
        // goNext decides what the end of the countdown means: still true, the player left the
        // result alone and the home menu loads; false, as after a new round was asked for, play
        // resumes.
        if (ResultLeft() < 0.0f) {
            if (goNext) {
                world().load_scene(scene_names::kHomeMenu);
            } else {
                Swing = kRunning;
            }
        }
        if (goNext) ShowCountdown();
    } else if (Swing == kRunning && !goNext) {
        HitTime = now() + kResultTimeout;
        const float tx = WC ? WC->Tx : 0.0f;
        const float ty = WC ? WC->Ty : 0.0f;
        transform().set_euler_angles({kSwayDegrees * tx, 0.0f, kSwayDegrees * ty});
        ReadInput();
        // Input is read before the clock is checked, so a punch thrown in the round's last frame
        // still counts towards the grade. Without a Timer the round does not end here.
        if (T && T->PlayTime <= 0.0f) EndRound();
    }
    UI_Display();
}

// Reads the finished round's score and record, so it has to run before GONext() resets them.
void Boxing_Controller::EndRound() {
    goNext = true;
    if (theNote) theNote->RemoveNote();
    if (theResult) theResult->ShowResult();
    if (txtGrade && theTimingManager) {
        txtGrade->text = std::string("Grade ") + GradeFor(theTimingManager->GetJudgementRecord());
    }
    // The old level is kept first because the next line overwrites it, and the card needs both to
    // say whether it rose or fell.
    const int before = theNote ? theNote->level : 0;
    if (theNote && theScoreManager) theNote->level = LevelForScore(theScoreManager->currentScore);
    ShowLevelChange(before, theNote ? theNote->level : 0);
    ++UI_Manager::AdPlayCount;
    set_open(NE, true);
    set_open(GA, false);
    Swing = kOver;
    resultDue_ = frame_now() + kResultTimeout;
    // No countdown value equals -1, so the first ShowCountdown() of this result is sure to write
    // its text.
    shownLeaving_ = -1;
}

double Boxing_Controller::frame_now() const { return world().time().unscaled_time; }
// The subtraction is done in double and only the small difference is narrowed to float, so
// precision holds however long the program has run.
float Boxing_Controller::ResultLeft() const { return static_cast<float>(resultDue_ - frame_now()); }

// Written when a round starts, not every frame.
void Boxing_Controller::ShowRound() {
    char text[48];
    if (txtRound) {
        std::snprintf(text, sizeof text, "Round %d \u00b7 time left", Round);
        txtRound->text = text;
    }
    if (txtRoundOver) {
        std::snprintf(text, sizeof text, "Round %d over", Round);
        txtRoundOver->text = text;
    }
}

void Boxing_Controller::ShowLevelChange(int before, int after) {
    if (!txtLevelChange) return;
    char text[64];
    if (after > before) {
        std::snprintf(text, sizeof text, "Level up: %d to %d", before, after);
    } else if (after < before) {
        std::snprintf(text, sizeof text, "Level down: %d to %d", before, after);
    } else {
        std::snprintf(text, sizeof text, "Level %d kept", after);
    }
    txtLevelChange->text = text;
}

// The card leaves by itself: it says when.
void Boxing_Controller::ShowCountdown() {
    // Rounds up, so 14.2 s left reads 15 and the text reaches 0 only when the time is used up. The
    // text is rewritten only when the whole second changes.
    const int left = static_cast<int>(std::ceil(std::max(ResultLeft(), 0.0f)));
    if (!txtLeaving || left == shownLeaving_) return;
    shownLeaving_ = left;
    char text[32];
    std::snprintf(text, sizeof text, "Home in %d s", left);
    txtLeaving->text = text;
}

void Boxing_Controller::ReadInput() {
    const ws::Input* input = ws::Input::of(world());
    if (!input) return;
    if (play_held(world())) return; // behind a panel, paused, or a finger on a button
    if (!Watch_Controller::WatchC && input->touch_count() > 0) ReadTouch();
    // Wrist punches wait until Hand is back at kNone, so one long tilt does not throw again on
    // every frame.
    if (input->touch_count() == 0 && Hand == punch::kNone) ReadWrist();
    if (input->sport_keys()) ReadKeys();
}

// The caller must have checked that there is at least one touch. Only the first finger is
// followed, and a gesture is judged when it lifts.
void Boxing_Controller::ReadTouch() {
    const ws::Touch& touch = ws::Input::of(world())->get_touch(0);
    if (touch.phase == ws::TouchPhase::Began) startPos = touch.position;
    if (touch.phase == ws::TouchPhase::Ended) OnTouchEnded(touch.position);
}

// Every test that passes throws its punch: one gesture can throw two.
void Boxing_Controller::OnTouchEnded(ws::Vector2 p) {
    const ws::Input& input = *ws::Input::of(world());
    const float w = static_cast<float>(input.screen_width());
    const float h = static_cast<float>(input.screen_height());
    const ws::Vector2 s = startPos;
    const float d = ws::Vector2::distance(p, s);
    if (WC) WC->Value1 = d;
    // On a 1280 by 720 screen a tap moves less than 36 px, a sideways swipe more than 64 px while
    // staying level within 36 px, and a rise needs only 0.72 px. A touch that drifts 10 px upwards
    // is therefore both a tap and an uppercut.
    const bool level = std::fabs(s.y - p.y) < kSwipeFraction * h;
    if (d < kTapFraction * h) {
        Punch(p.x < 0.5f * w ? punch::kLeftStraight : punch::kRightStraight, punch::kKindStraight);
    }
    if (p.x > s.x + kSwipeFraction * w) {
        Punch(level ? punch::kLeftHook : punch::kLeftTake, punch::kKindLeftHook);
    }
    if (p.x < s.x - kSwipeFraction * w) {
        Punch(level ? punch::kRightHook : punch::kRightTake, punch::kKindRightHook);
    }
    if (p.y > s.y + kRiseFraction * h && std::fabs(s.x - p.x) < kSwipeFraction * w) {
        Punch(p.x < 0.5f * w ? punch::kLeftUpper : punch::kRightUpper, punch::kKindUpper);
    }
}

// Hand, PunchSerial and Note::Call change even when the punch hits nothing. Whether it hit is
// found by comparing the record's counts before and after CheckTiming(), so record must refer to
// the live array and not to a copy.
void Boxing_Controller::Punch(int hand, int kind) {
    Hand = hand;
    ++PunchSerial;
    Note::Call = kind;
    if (!theTimingManager) return;
    const auto& record = theTimingManager->GetJudgementRecord();
    const auto hits = [&record] {
        int n = 0;
        for (int i = 0; i < TimingManager::kMiss; ++i) n += record[static_cast<std::size_t>(i)];
        return n;
    };
    const int hitsBefore = hits();
    const int perfectBefore = record[0];
    theTimingManager->CheckTiming();
    if (hits() > hitsBefore) {
        if (HitsToLand == 0) HitThrownAt = now();
        // Owed hits are few (one lands within kLandWithin of being thrown),
        // far fewer than the bits kept.
        if (record[0] > perfectBefore && HitsToLand < kMostOwed) PerfectToLand |= 1u << HitsToLand;
        ++HitsToLand;
    }
}

// Shifting right brings the next hit to bit 0: three owed with bits 101 return true, false, true.
// False can also mean that nothing was owed. HitThrownAt restarts here, so the next hit's wait is
// counted from this moment.
bool Boxing_Controller::TakeOwedHit() {
    if (HitsToLand <= 0) return false;
    const bool perfect = (PerfectToLand & 1u) != 0;
    PerfectToLand >>= 1;
    --HitsToLand;
    HitThrownAt = now();
    return perfect;
}

// A recognised wrist punch is judged as the touch punch of its kind.
void Boxing_Controller::ReadWrist() {
    if (!WC) return;
    const bool moved = WC->TpxA != 0.0f || WC->TpyA != 0.0f;
    if (!moved || !(WC->TTx > kWristTotal || WC->TTy > kWristTotal)) return;
    Combo = punch::kLeftHand;
    if (now() < LTime) Combo = punch::kRightHand;
    // This test comes last, so the left hand wins when both times are still ahead. With now at 10,
    // LTime at 11 and RTime at 9, the right hand is chosen.
    if (now() < RTime) Combo = punch::kLeftHand;
    const int hand = WristPunch(WC->Tx, Combo);
    // is_punch() guards the table index, since a tilt outside the bands gives kNone.
    if (punch::is_punch(hand)) Punch(hand, punch::kKindOf[static_cast<std::size_t>(hand)]);
}

void Boxing_Controller::ReadKeys() {
    const ws::Input& input = *ws::Input::of(world());
    for (const KeyPunch& k : kKeyPunches) {
        // Keys are tested independently, so two pressed in the same frame throw two punches.
        if (input.get_key_down(k.key)) Punch(k.hand, k.kind);
    }
}

// A new round starts in place: the clock runs again from GetTime and the
// notes come again, at the level the last round earned.
void Boxing_Controller::GONext() {
    ++UI_Manager::AdPlayCount;
    go_next_core(&goNext);
    HitTime = now();
    // Makes the countdown run out at once: on a later frame ResultLeft() is negative and update()
    // returns Swing to kRunning, provided goNext is false by then.
    resultDue_ = frame_now();
    if (theCombo) theCombo->ResetRound();
    if (theScoreManager) theScoreManager->Restart();
    if (theTimingManager) theTimingManager->ResetRecord();
    if (T) T->Restart();
    ++Round;
    ShowRound();
    if (theNote) {
        theNote->NoteActive = true;
        theNote->currentTime = 0.0;
    }
}

// No on the quit panel: back to the game, or to the result it covered.
void Boxing_Controller::ReGameMenu() {
    // Read before re_game_menu_core() runs, since the panels may change there. A result covered
    // with 9 s left gets 9 s again from now.
    const bool result = Swing == kOver && is_open(QU);
    goNext = false;
    re_game_menu_core();
    if (result) {
        goNext = true;
        set_open(GA, false);
        set_open(NE, true);
        resultDue_ = frame_now() + resultLeft_;
        HitTime = now() + resultLeft_;
    }
}

void Boxing_Controller::GoQuitMenu() {
    if (Swing == kOver && !is_open(QU)) resultLeft_ = ResultLeft();
    goNext = false;
    go_quit_menu_core();
}

void Boxing_Controller::UI_Display() {
    const int level = theNote ? theNote->level : 0;
    // shownLevel_ starts at -1, so the first call writes the label even when the level is 0.
    if (txtLevel && level != shownLevel_) {
        shownLevel_ = level;
        txtLevel->text = ws::to_text(level);
    }
    Graph_Manager::BoxingS = static_cast<float>(Count);
    Meter.UI_Display_Arm(world().time(), WC);
}
