#pragma once
// The boxing ring "Boxing_P2": the ring with its ropes, the boxer with the
// gloves tagged "PGlove" and the sparring opponent (both kit figures), the
// camera behind the boxer, and on the canvas the note lane (appear point,
// pool, centre frame, four timing windows, verdict picture), the score,
// combo, level and round clock, the result panel and the game and quit
// panels switched by MenuManager4; music, bell and hit sounds.
//
// The scene values the boxing parts expect from the scene live here, once:
// the builder sets them and the tests read them.

#include <array>
#include <cmath>

#include "engine/core/math.h"

namespace ws {
class World;
}

namespace scenes {

void build_boxing_p2(ws::World& world);
void register_boxing_scenes(ws::World& world); // the ring and the note and effect templates

struct BoxingLayout {
    // The fighters: the boxer at the origin facing +z, the opponent
    // kOpponentZ ahead facing back; close enough that every punch's glove
    // reaches the opponent's volume, far enough that the guard does not.
    static constexpr float kOpponentZ = 0.85f;
    // The ring: its canvas kRingHalf each way from the middle, at y 0, the
    // hall's floor kHallFloor below it; the ropes at kRopeHeights on posts
    // kPostHeight tall; the canvas's weave kWeaveThreads threads each way,
    // kThreadWidth wide.
    static constexpr float kRingHalf = 3.0f;
    static constexpr float kHallFloor = -0.9f;
    static constexpr std::array<float, 3> kRopeHeights{0.5f, 0.9f, 1.3f};
    static constexpr float kRopeThickness = 0.045f;
    static constexpr float kPostHeight = 1.45f;
    static constexpr int kWeaveThreads = 30;
    static constexpr float kThreadWidth = 0.025f;
    // The lighting rig kRigHeight above the canvas, kLampsPerSide lamps on
    // each side of its square.
    static constexpr float kRigHeight = 4.6f;
    static constexpr int kLampsPerSide = 4;
    // The stands, one a side: kStandRows steps from kStandFront out, each
    // kStandStep deep and kStandRise higher than the last, kStandWidth long;
    // the lead's crowd fills their seat rows.
    static constexpr int kStandRows = 12;
    static constexpr float kStandFront = 8.0f;
    static constexpr float kStandStep = 0.9f;
    static constexpr float kStandRise = 0.5f;
    static constexpr float kStandWidth = 16.0f;
    static constexpr int kBannersPerWall = 5; // above the top row

    // The camera over the boxer's right shoulder, aimed at the opponent's
    // face (kCameraTarget): the boxer's head comes low at the left of the
    // picture, clear of the face.
    static constexpr ws::Vector3 kCameraEye{0.75f, 1.95f, -1.0f};
    static constexpr ws::Vector3 kCameraTarget{-0.04f, 1.5f, kOpponentZ};
    // The lens: kLensDegrees high, or taller where a screen is too narrow to
    // see kAcrossDegrees across with it (the boxer at the side stays in).
    static constexpr float kLensDegrees = 52.0f;
    static constexpr float kAcrossDegrees = 46.0f;
    static float lens_for(float aspect) {
        const float tall = 2.0f * std::atan(std::tan(0.5f * kAcrossDegrees * ws::kDeg2Rad) / aspect) * ws::kRad2Deg;
        return tall > kLensDegrees ? tall : kLensDegrees;
    }

    // Boxing_Controller::GetTime: one round, seconds.
    static constexpr float kGetTime = 60.0f;

    // The note lane, in its own canvas units (the notes, the centre frame
    // and the windows share that parent; x grows towards the appear point).
    // The lane's pivot is the centre frame, kCenterScreenX from the left
    // edge of the screen; the lane reaches kLaneBack behind it so a missed
    // note has left the screen before it leaves the lane.
    static constexpr float kCenterX = 0.0f;
    static constexpr float kCenterScreenX = 170.0f;
    static constexpr float kLaneBack = 170.0f;
    static constexpr float kLaneLength = 2700.0f;
    static constexpr float kLaneHeight = 140.0f;
    static constexpr float kLaneBottom = 36.0f; // above the screen's bottom edge
    static constexpr float kNoteSize = 100.0f;
    // A tall screen shows 720 canvas units across against 1280 on a wide
    // one: there the lane stands nearer the left edge and is drawn smaller,
    // so the stretch a note crosses on screen before the frame, and so its
    // seconds of warning, are those of the wide screen.
    static constexpr float kWideWidth = 1280.0f;
    static constexpr float kTallWidth = 720.0f;
    static constexpr float kPortraitCenterScreenX = 100.0f;
    static constexpr float kPortraitLaneScale =
        (kTallWidth - kPortraitCenterScreenX) / (kWideWidth - kCenterScreenX);
    // In a viewer the canvas's field is wider than one eye sees looking
    // ahead: there the frame stands kViewerFrameInset inside the eye's
    // left edge and the lane is drawn smaller, so the stretch from the
    // eye's right edge to the frame is again the wide screen's warning.
    static constexpr float kViewerFrameInset = 90.0f;

    // The pool point is also the appear point (ObjectPoll::PosRandom moves
    // it), so notes come in from beyond the right edge at varying spacing.

    // TimingManager::timeRect widths, best first, and ScoreManager::weight.
    static constexpr std::array<float, 4> kWindowWidths{60.0f, 110.0f, 170.0f, 240.0f};
    static constexpr std::array<float, 4> kWeight{1.0f, 0.8f, 0.5f, 0.2f};

    // ObjectInfo::Count. The most notes on the lane at once is the lane's
    // length from the farthest appear point to where a note leaves, over
    // the fastest note speed, times the fastest spawn rate (level 5):
    // (2200 + 170 + 50) / 1150 * 120 / 60 = 4.2. Twice that leaves room.
    static constexpr int kPoolCount = 10;
};

// Names and paths that code looks up.
namespace boxing_names {
inline constexpr const char* kPlayerManager = "Player_Manager";
inline constexpr const char* kNoteTag = "Note";
inline constexpr const char* kGloveTag = "PGlove";
inline constexpr const char* kLandTag = "Land";
inline constexpr const char* kBoxer = "Boxer";
inline constexpr const char* kOpponent = "Enemy";
inline constexpr const char* kTimer = "Timer";
inline constexpr const char* kNoteLane = "/Canvas/Game/NoteLane";
inline constexpr const char* kNoteAppear = "/Canvas/Game/NoteLane/NoteAppear";
inline constexpr const char* kCenterFrame = "/Canvas/Game/NoteLane/CenterFrame";
inline constexpr const char* kScoreLabel = "/Canvas/Game/Score/txtScore";
inline constexpr const char* kComboLabel = "/Canvas/Game/Combo/txtCombo";
inline constexpr const char* kLevelLabel = "/Canvas/Game/txtLevel";
inline constexpr const char* kClockLabel = "/Canvas/Game/RoundClock/TimeText";
inline constexpr const char* kResultPanel = "/Canvas/Next";
inline constexpr const char* kResultCard = "/Canvas/Next/Card/Result";
inline constexpr const char* kResultCoin = "/Canvas/Next/Card/Result/txtCoin";
inline constexpr const char* kResultScore = "/Canvas/Next/Card/Result/txtScore";
inline constexpr const char* kResultMaxCombo = "/Canvas/Next/Card/Result/txtMaxCombo";
inline constexpr const char* kNextButton = "/Canvas/Next/Card/Btn_Next";
inline constexpr const char* kGamePanel = "/Canvas/Game";
inline constexpr const char* kQuitPanel = "/Canvas/Quit";

// Note templates, one per kind, index = kind - 1.
inline constexpr std::array<const char*, 4> kNoteTemplates{"Boxing_Note1", "Boxing_Note2", "Boxing_Note3",
                                                           "Boxing_Note4"};
inline constexpr const char* kDustEffect = "Boxing_Dust";
inline constexpr const char* kSparksEffect = "Boxing_Sparks"; // where a perfect hit lands
// The verdict pictures by verdict index (4: the miss picture).
inline constexpr std::array<const char*, 5> kVerdictSprites{"Boxing/Perfect", "Boxing/Great", "Boxing/Good",
                                                            "Boxing/Bad", "Boxing/Miss"};
inline constexpr std::array<const char*, 5> kVerdictWords{"Perfect", "Great", "Good", "Bad", "Miss"};
} // namespace boxing_names

} // namespace scenes
