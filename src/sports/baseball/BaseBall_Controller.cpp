#include "src/sports/baseball/BaseBall_Controller.h"

#include "engine/animation/animator.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/SceneRefs.h"
#include "src/records/Graph_Manager.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/baseball/BaseBall_Ball.h"
#include "src/sports/baseball/BaseBall_Pitcher.h"
#include "src/sports/baseball/BaseBall_Player.h"
#include "src/sports/baseball/BaseballScene.h"
#include "src/sports/baseball/show_number.h"

const ws::Vector3 BaseBall_Controller::kHitCameraOffset{4.0f, 0.5f, 3.0f};

using baseball::show_number;

BaseBall_Controller::BaseBall_Controller() {
    register_method("ReGameMenu", [this] { ReGameMenu(); });
    register_method("GoQuitMenu", [this] { GoQuitMenu(); });
}

float BaseBall_Controller::now() const { return static_cast<float>(world().time().time); }

void BaseBall_Controller::start() {
    Naudio = game_object().get_component<ws::AudioSource>();
    if (Naudio && BGM_Baseball) {
        Naudio->clip = BGM_Baseball;
        Naudio->loop = true;
        Naudio->play();
    }
    BP = Sam ? Sam->get_component<BaseBall_Player>() : nullptr;
    PT = Pitcher ? Pitcher->get_component<BaseBall_Pitcher>() : nullptr;
    WC = WCO ? WCO->get_component<Watch_Controller>() : nullptr;
    if (!BP) kit::report_missing_component(scenes::BaseballScene::kBatter, type_name());
    if (!PT) kit::report_missing_component(scenes::BaseballScene::kPitcher, type_name());
    if (!WC) kit::report_missing_component(scenes::BaseballScene::kWatch, type_name());
    if (CenterT) CenterT->text = kColumnHeader;
    Meter.Start(); // CalSeg 5
    BallClear = true;
    if (Naudio && Baseball_Start) Naudio->play_one_shot(Baseball_Start);
    BB = BBO ? BBO->get_component<BaseBall_Ball>() : nullptr;
    if (!BB) kit::report_missing_component(scenes::BaseballScene::kBall, type_name());
    // The calls strip and the score card stay open through the stage.
    ws::GameObject* calls = world().find(scenes::BaseballScene::kCallsPanel);
    calls_ = calls ? calls->get_component<ws::Animator>() : nullptr;
    fetch_panel_animators({calls, world().find(scenes::BaseballScene::kCardPanel)});
    pause_while_open(Next); // the between-stages card stops play as the quit panel does
    Miss = Count = HomeRunCount = HitCount = FaulCount = TotalCount = 0;
    Left = GetBall;
    TotalScore = 0.0f;
    if (VRcam) rigStart_ = VRcam->transform().position();
}

void BaseBall_Controller::update() {
    if (PanelTrio::back_key_held(world())) {
        if (PT) PT->Stop();
        stopped_ = true;
        go_quit_menu_core();
    }
    switch (Swing) {
    case kSwingFollow:
        if (HitTime < now() && VRcam && Ball) {
            VRcam->transform().set_position(Ball->transform().position() + kHitCameraOffset);
        }
        Swing = kSwingIdle;
        break;
    case kSwingSeen:
        Swing = kSwingFollow;
        HitTime = now() + (BP ? BP->Dh : 0.0f);
        break;
    default: {
        const float tx = WC ? WC->Tx : 0.0f;
        const float ty = WC ? WC->Ty : 0.0f;
        transform().set_euler_angles({kTiltToDegrees * tx, 0.0f, kTiltToDegrees * ty});
        SwingInput();
        EndOfStage();
        break;
    }
    }
    UI_Display();
}

// A swing is taken while the ball is in "Area" and has not passed the batter.
void BaseBall_Controller::SwingInput() {
    if (!BColStay || !Ball || !BP) return;
    if (Ball->transform().position().z <= BP->transform().position().z) return;
    if (play_held(world())) return; // behind a panel, paused, or a finger on a button
    const ws::Input* input = ws::Input::of(world());
    if (input && input->sport_keys()) SwingByKeys();
    if (Watch_Controller::WatchC) {
        SwingByWatch();
    } else {
        SwingByTouch();
    }
}

void BaseBall_Controller::Request(int SwingAng) {
    // The pitcher clears SwingOne at the next release, so a later request for the same pitch
    // cannot change the kind of swing.
    if (BP->SwingOne) return; // one request a pitch
    BP->SwingAng = SwingAng;
    BP->SwingOne = true;
    BP->SwingReady = true;
}

// Keys: the first held key wins. The desktop development build marks a
// swing seen every frame, key or not; the desktop edition only on a key.
void BaseBall_Controller::SwingByKeys() {
    const ws::Input& input = *ws::Input::of(world());
    const bool up = input.get_key(ws::KeyCode::Up);
    const bool side = input.get_key(ws::KeyCode::Left) || input.get_key(ws::KeyCode::Right);
    const bool down = input.get_key(ws::KeyCode::Down);
    if (up) Request(BaseBall_Player::kBaiHigh);
    if (side) Request(BaseBall_Player::kBaiMiddle);
    if (down) Request(BaseBall_Player::kBaiLow);
    if (input.platform() == ws::Platform::DesktopDev || up || side || down) Swing = kSwingSeen;
}

void BaseBall_Controller::SwingByWatch() {
    if (!WC) return;
    if (WC->TpxA > kWatchSwingChange || WC->TpyA > kWatchSwingChange) {
        // A Tx of -3.2 counts as high because only the size of the tilt matters; the watch does
        // not ask for a low swing.
        Request(std::fabs(WC->Tx) >= kWatchHighTilt ? BaseBall_Player::kBaiHigh : BaseBall_Player::kBaiMiddle);
        Swing = kSwingSeen;
    }
}

// Screen bands from the bottom: low, middle and high swings; a portrait
// screen gives the low swing its lower quarter, a landscape one its lower
// 30 %.
void BaseBall_Controller::SwingByTouch() {
    const ws::Input& input = *ws::Input::of(world());
    if (input.touch_count() < 1 || input.get_touch(0).phase != ws::TouchPhase::Began) return;
    const float y = input.get_touch(0).position.y;
    const float h = static_cast<float>(input.screen_height());
    const bool portrait = input.autorotate_to_portrait;
    const bool landscape = input.autorotate_to_landscape_left || input.autorotate_to_landscape_right;
    // On a screen 1000 high, portrait gives low up to 250, middle below 500 and high from there;
    // landscape uses 300 and 700. If both are allowed, portrait decides.
    if (portrait || landscape) {
        const float low = portrait ? 0.25f : 0.3f;
        const float high = portrait ? 0.5f : 0.7f;
        if (y <= low * h) {
            Request(BaseBall_Player::kBaiLow);
        } else if (y < high * h) {
            Request(BaseBall_Player::kBaiMiddle);
        } else {
            Request(BaseBall_Player::kBaiHigh);
        }
    }
    Swing = kSwingSeen;
}

void BaseBall_Controller::EndOfStage() {
    TotalCount = Miss + Count;
    if (TotalCount != GetBall) return;
    if (BB) BB->Move = BaseBall_Ball::kMoveIdle; // no further throw
    // The last ball must have settled too: a late home run still counts.
    if (now() > HitTime + kNextPanelDelay && (!BB || BB->Settled())) {
        set_open(NE, true);
        set_open(GA, false);
        set_open(calls_, false); // the last call goes with the stage, not under the panel's card
        if (BallClear) LevelCheck();
        BallClear = false;
    }
}

int BaseBall_Controller::next_level(int level, float d, int upLevelPoint) {
    if (d >= static_cast<float>(upLevelPoint)) return level + 1;
    if (d <= 0.0f || d > static_cast<float>(upLevelPoint) * 0.5f) {
        return level <= kHighestSlowLevel ? level - 1 : level;
    }
    return level;
}

void BaseBall_Controller::LevelCheck() {
    currentScore = static_cast<float>(kPointsPerHit * (HomeRunCount + HitCount)); // a home run is also a hit
    const float d = currentScore - TotalScore;
    const int before = level;
    level = next_level(level, d, UpLevelPoint);
    TotalScore = currentScore;
    ++nextStage;
    if (level < 0) level = 0;
    outcome_ = level > before ? Outcome::LevelUp : (level < before ? Outcome::LevelDown : Outcome::Kept);
    stagePoints_ = d;
    ShowOutcome();
}

bool BaseBall_Controller::StagesDone() const {
    return level > scenes::BaseballScene::kLastStage || nextStage > scenes::BaseballScene::kLastStage;
}

// The next panel says what the stage earned: cleared (level up), kept or
// lowered, and where Next leads; under it the stage's own figures (the
// score card lies under the panel's dimming while it is open).
void BaseBall_Controller::ShowOutcome() {
    const char* title = "Stage over";
    char message[96];
    switch (outcome_) {
    case Outcome::LevelUp:
        title = "Stage clear";
        std::snprintf(message, sizeof message, "Level up: level %d, faster pitches.", level);
        break;
    case Outcome::LevelDown:
        // Below level 1 the pitches keep the slowest level's speed.
        std::snprintf(message, sizeof message, level >= 1 ? "Level down: level %d, slower pitches." : "Level down: level %d.",
                      level);
        break;
    default:
        std::snprintf(message, sizeof message, "Level %d again: %d points to go up.", level, UpLevelPoint);
        break;
    }
    if (StagesDone()) {
        title = "Game over";
        std::snprintf(message, sizeof message, "All stages played: %.0f points. Next goes home.", TotalScore);
    }
    if (NextTitle) NextTitle->text = title;
    if (!NextMessage) return;
    char figures[224];
    std::snprintf(figures, sizeof figures, "%s\nThis stage: %d %s, %d %s, %.0f points.", message, Count,
                  Count == 1 ? "hit" : "hits", Miss, Miss == 1 ? "miss" : "misses", std::max(stagePoints_, 0.0f));
    NextMessage->text = figures;
}

void BaseBall_Controller::UI_Display() {
    // The stage's own hits (HitCount keeps the game's, for the level rule).
    if (CenterN && (Count != shownHits_ || Miss != shownMiss_)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%d%s%d", Count, kColumnGap, Miss);
        CenterN->text = buf;
        shownHits_ = Count;
        shownMiss_ = Miss;
    }
    show_number(CenterM, Left, shownLeft_);
    show_number(levelNum, level, shownLevel_);
    Graph_Manager::BaseballS = static_cast<float>(Count);
    Meter.UI_Display_Arm(world().time(), WC); // TpxyA = (TpxA + TpyA) / 2
}

void BaseBall_Controller::ReGameMenu() {
    ++UI_Manager::AdPlayCount;
    close_next_panel();
    re_game_menu_core();
    // Staying after the back key: the pitcher it stopped throws again.
    if (stopped_ && PT) PT->Resume();
    stopped_ = false;
}

// The following stage, in place: its counters from zero, the game's hits,
// home runs, fouls and score kept for the level rule, the earned level
// choosing the pitch speed, the camera back behind the plate.
void BaseBall_Controller::NextStage() {
    if (StagesDone()) {
        if (BB) BB->GameOver();
        return;
    }
    missBefore_ += Miss;
    Miss = Count = TotalCount = 0;
    Left = GetBall;
    BallClear = true;
    BColStay = SColStay = false;
    Swing = kSwingIdle;
    outcome_ = Outcome::None;
    if (VRcam) VRcam->transform().set_position(rigStart_);
    set_open(calls_, true);
    if (PT) PT->Resume();
    if (BB) BB->NextPitchSoon();
}

void BaseBall_Controller::GoQuitMenu() { go_quit_menu_core(); }
