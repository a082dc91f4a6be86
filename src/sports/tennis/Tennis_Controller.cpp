#include "src/sports/tennis/Tennis_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/Crowd.h"
#include "src/kit/Face.h"
#include "src/records/Graph_Manager.h"
#include "src/sports/tennis/Load_Text_Tennis.h"
#include "src/sports/tennis/MatchInfo.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/Tennis_Enemy.h"
#include "src/sports/tennis/Tennis_Player.h"
#include "src/sports/tennis/Tennis_Pool.h"

namespace {

using L = scenes::TennisLayout;

void set_label(ws::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// Watch and swipe thresholds of a swing request.
constexpr float kWatchChange = 0.2f;  // tilt change of one report
constexpr float kWatchStrokeTilt = 4.0f; // |Ty| above it: stroke, else smash
constexpr float kSwipeLength = 0.01f; // screen widths

} // namespace

Tennis_Controller::Tennis_Controller() {
    register_method("GONext", [this] { GONext(); });
    register_method("ReGameMenu", [this] { ReGameMenu(); });
    register_method("GoQuitMenu", [this] { GoQuitMenu(); });
    register_method("Main_Menu", [this] { Main_Menu(); });
    register_method("Reset", [this] { Reset(); });
}

float Tennis_Controller::now() const { return static_cast<float>(world().time().time); }

void Tennis_Controller::start() {
    BallStop = true;
    TE = Enemy ? Enemy->get_component<Tennis_Enemy>() : nullptr;
    EM = Enemy ? Enemy->get_component<ws::Animator>() : nullptr;
    WC = WCO ? WCO->get_component<Watch_Controller>() : nullptr;
    LTT = Card ? Card->get_component<Load_Text_Tennis>() : nullptr;
    TP = Player ? Player->get_component<Tennis_Player>() : nullptr;
    playerFace_ = Player ? Player->get_component_in_children<kit::Face>() : nullptr;
    enemyFace_ = Enemy ? Enemy->get_component_in_children<kit::Face>() : nullptr;
    goNext = false;
    Meter.Start();
    BallClear = true;
    Miss = Count = TotalCount = 0;
    Score = 0.0f;
    fetch_panel_animators();
    once = false;
    Continue += 1;
    if (!LevelKey.empty()) level = ws::Preferences::current().get_int(LevelKey);
    start_sequence(Ready());
    Naudio = game_object().get_component<ws::AudioSource>();
    if (Naudio && BGM_Tennis) {
        Naudio->clip = BGM_Tennis;
        Naudio->loop = true;
        Naudio->play();
    }
}

void Tennis_Controller::update() {
    if (PanelTrio::back_key_pressed(world())) {
        // The back key opens the quit confirmation and, pressed again,
        // closes it as its No does.
        if (is_open(QU)) {
            ReGameMenu();
        } else {
            HoldPlay();
            set_open(QU, true);
            set_open(GA, false);
        }
    }
    const float tx = WC ? WC->Tx : 0.0f;
    const float ty = WC ? WC->Ty : 0.0f;
    transform().set_euler_angles({-10.0f * tx, 0.0f, -10.0f * ty});

    SwingInput();
    if (BallClear) PlanShot();
    CountScore();
    if (TE) TE->Speed = enemy_speed(level);
    UI_Display();
}

// A swing asked for while the ball is in the "Area" zone and still in front
// of the player is the one that can meet it. Asked for at any other moment
// of play it is a swing out of time: the player swings at the air and is
// committed to it, so a stroke key pressed over and over is mostly in the
// middle of a swing when the ball comes. Nothing is taken behind a panel or
// while paused.
void Tennis_Controller::SwingInput() {
    if (play_held(world())) {
        isSwipping = false;
        return;
    }
    int asked = kNoSwing;
    if (Watch_Controller::WatchC) {
        asked = WatchInput();
    } else {
        asked = KeyInput();
        const int swiped = TouchInput();
        if (swiped != kNoSwing) asked = swiped;
    }
    if (asked == kNoSwing || !TP) return;
    const bool in_reach = BColStay && Player && BallPos.z > Player->transform().position().z;
    if (in_reach) {
        RequestSwing(asked);
    } else if (!BallStop && !goNext) {
        TP->MissedSwing(asked);
    }
}

void Tennis_Controller::RequestSwing(int swingAng) {
    if (!TP) return;
    TP->SwingAng = swingAng;
    TP->SwingReady = true;
}

int Tennis_Controller::KeyInput() {
    const ws::Input* input = ws::Input::of(world());
    if (!input) return kNoSwing;
    // Tested after Up: Up and a side arrow together give a stroke.
    if (input->get_key_down(ws::KeyCode::Left) || input->get_key_down(ws::KeyCode::Right)) return Tennis_Player::kHitStroke;
    if (input->get_key_down(ws::KeyCode::Up)) return Tennis_Player::kHitSmash;
    return kNoSwing;
}

// One finger only: a second one on the screen suspends the swipe.
int Tennis_Controller::TouchInput() {
    const ws::Input* input = ws::Input::of(world());
    if (!input || input->touch_count() != 1) return kNoSwing;
    const ws::Touch& touch = input->get_touch(0);
    int asked = kNoSwing;
    if (isSwipping) {
        const float width = static_cast<float>(std::max(1, input->screen_width()));
        const ws::Vector2 d = (touch.position - startingTouch) / width;
        if (d.magnitude() > kSwipeLength) {
            asked = std::fabs(d.y) > std::fabs(d.x) ? Tennis_Player::kHitSmash : Tennis_Player::kHitStroke;
            isSwipping = false;
        }
    }
    if (touch.phase == ws::TouchPhase::Began) {
        startingTouch = touch.position;
        isSwipping = true;
    } else if (touch.phase == ws::TouchPhase::Ended) {
        isSwipping = false;
    }
    return asked;
}

// One swing a tilt report: a large change asks for a swing once, when its
// report arrives, not in every frame until the next report.
int Tennis_Controller::WatchInput() {
    if (!WC || WC->PastTime == lastReportTime_) return kNoSwing;
    lastReportTime_ = WC->PastTime;
    if (WC->TpxA > kWatchChange || WC->TpyA > kWatchChange) {
        return std::fabs(WC->Ty) > kWatchStrokeTilt ? Tennis_Player::kHitStroke : Tennis_Player::kHitSmash;
    }
    return kNoSwing;
}

// While play is held the plan is drawn anew every frame and the last draw
// is used; the new ball clears BallClear in its initialisation, so one ball
// is spawned per shot.
void Tennis_Controller::PlanShot() {
    ws::Random& random = world().random();
    if (PlayerTurn) {
        const ws::Vector3 racket = PRacket ? PRacket->transform().position() : ws::Vector3::zero();
        StartPos = {racket.x, BLPos.y, racket.z};
        DistH = (10.0f - Dh) / 9.0f;
        // Across the far half, centred on its service line: the wider the
        // better the timing.
        const float x = random.range(-L::kHalfWidth * DistH, L::kHalfWidth * DistH);
        const float z = random.range(L::kServiceLine - 2.5f * DistH, L::kServiceLine + 2.5f * DistH);
        EndPos1 = {x, 0.0f, z};
        Mh = 0.2f * Dh + Ah + 1.5f;
        Ma = (6.5f - Mh) * 50.0f;
    } else {
        if (TP) TP->Arrive = false; // the player starts running
        const ws::Vector3 racket = PEacket ? PEacket->transform().position() : ws::Vector3::zero();
        StartPos = {racket.x, BEPos.y + 0.75f, racket.z};
        const float x = random.range(-L::kHalfWidth, L::kHalfWidth);
        const float z = random.range(-8.0f, -3.0f);
        EndPos1 = {x, 0.0f, z};
        Mh = random.range(1.0f, 3.0f);
        Ma = (6.5f - Mh) * 40.0f;
    }
    Mp = Ma * 0.0051f;
    if (!BallStop && !goNext) {
        const ws::Vector3 racket = PEacket ? PEacket->transform().position() : ws::Vector3::zero();
        Tennis_Pool::spawn_in(world(), Ball, {racket.x, BEPos.y + 0.75f, racket.z}, ws::Quaternion::identity());
    }
}

void Tennis_Controller::CountScore() {
    TotalCount = Miss + Count;
    Dispoint = TotalCount + 1;
    Score = MatchScore(Count, Miss);
    const bool decided = TotalCount == Round || (FirstTo > 0 && (Count >= FirstTo || Miss >= FirstTo));
    if (decided && !match_over_) {
        match_over_ = true;
        start_sequence(End());
        LevelCheck();
    }
    if (Round > 0 && Dispoint > Round) Dispoint = Round;
    ShowFaces();
}

// A won point lights the player's face and dims the opponent's, a lost one
// the other way round; the match's end leaves both in their verdict.
void Tennis_Controller::ShowFaces() {
    if (Count == facedCount_ && Miss == facedMiss_) return;
    const bool won_point = Count > facedCount_;
    facedCount_ = Count;
    facedMiss_ = Miss;
    const auto show = [](kit::Face* f, kit::Expression e) {
        if (f) f->set(e);
    };
    if (match_over_) {
        const bool won = Count >= Miss;
        show(playerFace_, won ? kit::Expression::Win : kit::Expression::Lose);
        show(enemyFace_, won ? kit::Expression::Lose : kit::Expression::Win);
        if (won) kit::Crowd::cheer(world(), 1.5f);
        return;
    }
    if (won_point) kit::Crowd::cheer(world());
    show(playerFace_, won_point ? kit::Expression::Hit : kit::Expression::Miss);
    show(enemyFace_, won_point ? kit::Expression::Miss : kit::Expression::Hit);
}

// Ten a point of lead; a match behind shows 0, not a negative score.
float Tennis_Controller::MatchScore(int count, int miss) {
    return static_cast<float>(std::max(0, count - miss)) * 10.0f;
}

float Tennis_Controller::enemy_speed(int level) {
    if (level <= 1) return 3.0f;
    if (level == 2) return 9.0f;
    return 10.0f;
}

int Tennis_Controller::next_level(int level, bool won) {
    if (won) {
        ++level;
    } else if (level <= 3) {
        --level; // from level 4 on a lost match keeps the level
    }
    return level <= 0 ? 1 : level;
}

void Tennis_Controller::LevelCheck() {
    const bool won = Count >= Miss; // a tie counts as won
    if (!enable) {
        level = next_level(level, won);
        enable = true;
    }
    if (level <= 0) level = 1;
    start_sequence(Done(won));
}

void Tennis_Controller::Show() {
    if (once) return;
    once = true;
    if (matchPoint) matchPoint->set_trigger("Show");
}

void Tennis_Controller::UI_Display() {
    set_label(CenterN, std::to_string(Count) + " : " + std::to_string(Miss));
    set_label(CenterM, std::to_string(Count));
    set_label(CenterO, std::to_string(Miss));
    set_label(CenterP, std::to_string(Dispoint));
    set_label(Total, ws::to_text(Score));
    set_label(C_levelNum, std::to_string(level));
    set_label(levelNum, std::to_string(level));
    Graph_Manager::TennisS = static_cast<float>(Count);
    const float tpxA = WC ? WC->TpxA : 0.0f;
    const float tpyA = WC ? WC->TpyA : 0.0f;
    Meter.TpxyA = (tpxA + tpyA) / 2.0f;
    Meter.UI_Display_Arm(world().time(), tpxA, tpyA);
}

void Tennis_Controller::Reset() {
    if (LTT) LTT->Again();
    BallStop = true;
    start_sequence(Move());
    if (TP) {
        TP->targetMove = ws::Vector3::zero();
        TP->SwingReady = false;
    }
    if (TE) TE->Arrive = true;
    start_sequence(Ready());
}

// The hold ends after 4 s, unless the quit confirmation is open by then:
// play must not go on behind it. Its own buttons lead back to play (No
// clears BallStop, the "next" panel's Next clears goNext).
ws::Sequence Tennis_Controller::Ready() {
    co_await ws::wait(kHoldSeconds);
    if (is_open(QU)) co_return;
    BallStop = false;
    goNext = false;
}

ws::Sequence Tennis_Controller::Move() {
    co_await ws::wait(kMoveSeconds);
    if (Player) Player->transform().set_position(kPlayerStart);
    if (Enemy) Enemy->transform().set_position(kEnemyStart);
}

ws::Sequence Tennis_Controller::End() {
    StartPos = {0.0f, 2.0f, 10.0f}; // a ball still in flight flies on out of play
    goNext = true;
    if (TP) {
        TP->targetMove = ws::Vector3::zero();
        TP->SwingReady = false;
    }
    Load_Text_Tennis::ReadyTime = 0.0f;
    Show();
    BallClear = false;
    if (TE) TE->PlayAni(0);
    co_await ws::wait(kEndSeconds);
    StoreLevel();
    world().load_scene(ResultScene);
}

ws::Sequence Tennis_Controller::Done(bool wonMatch) {
    co_await ws::wait(kRecordSeconds);
    MatchInfo::create(world(), wonMatch, Count, Miss, level);
}

void Tennis_Controller::StoreLevel() {
    if (LevelKey.empty()) return;
    ws::Preferences& prefs = ws::Preferences::current();
    prefs.set_int(LevelKey, level);
    prefs.save();
}

void Tennis_Controller::HoldPlay() {
    BallStop = true;
    goNext = true;
    if (TP) TP->targetMove = ws::Vector3::zero();
}

void Tennis_Controller::GoQuitMenu() {
    HoldPlay();
    close_next_panel();
    go_quit_menu_core();
}

void Tennis_Controller::ReGameMenu() {
    BallStop = false; // goNext stays: the "next" panel is the way back to play
    re_game_menu_core();
    close_next_panel();
}

void Tennis_Controller::GONext() {
    go_next_core(&goNext);
    StoreLevel();
}

void Tennis_Controller::Main_Menu() {
    HoldPlay();
    world().load_scene(kHomeScene);
}
