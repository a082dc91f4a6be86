/*
 * Gives the boxing tests one object that builds a headless world, loads the ring scene and looks
 * up its components once. Tests then read and change those components directly, and move time on
 * by stepping the world. Gestures go in through the input queue and step the world themselves, so
 * throwing a punch also moves the notes and the clock.
 */
#pragma once
// The boxing ring loaded headless, with its components at hand, gestures by
// touch and helpers that follow the notes on the lane.

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"
#include "src/input/Watch_Controller.h"
#include "src/sports/boxing/BoxingScene.h"
#include "src/sports/boxing/Boxing_Controller.h"
#include "src/sports/boxing/Boxing_Enemy1.h"
#include "src/sports/boxing/Boxing_Player.h"
#include "src/sports/boxing/ComboManager.h"
#include "src/sports/boxing/Note.h"
#include "src/sports/boxing/NoteManager.h"
#include "src/sports/boxing/ObjectPoll.h"
#include "src/sports/boxing/Punch.h"
#include "src/sports/boxing/Result_Score.h"
#include "src/sports/boxing/ScoreManager.h"
#include "src/sports/boxing/Timer.h"
#include "src/sports/boxing/TimingManager.h"
#include "tests/support/headless_world.h"

namespace boxing_test {

namespace names = scenes::boxing_names;

inline app::RunOptions options_for(ws::Platform platform, int width, int height, bool viewer = false) {
    app::RunOptions o;
    o.platform = platform;
    o.width = width;
    o.height = height;
    o.viewer = viewer;
    return o;
}

// Owns the world through hw; the other members are plain pointers looked up once in the
// constructor. Loading another scene through hw does not refresh them.
class Ring {
public:
    explicit Ring(ws::Platform platform = ws::Platform::Device, int width = 1280, int height = 720,
                  bool viewer = false)
        : hw(options_for(platform, width, height, viewer)) {
        hw.load("Boxing_P2");
        hw.step(); // everything has started
        bc = hw.component<Boxing_Controller>(names::kPlayerManager);
        notes = hw.component<NoteManager>(names::kNoteLane);
        judge = hw.component<TimingManager>(names::kNoteLane);
        player = hw.component<Boxing_Player>(names::kBoxer);
        enemy = hw.component<Boxing_Enemy1>(names::kOpponent);
        clock = hw.component<Timer>(names::kTimer);
        // These four come from the controller's own fields, so bc must have been found and its
        // fields filled in by now.
        combo = bc->theCombo;
        score = bc->theScoreManager;
        result = bc->theResult;
        wc = bc->WC;
    }

    double now() { return hw.world().time().time; }

    // A touch from s to p: it begins on one frame and ends on the next.
    void gesture(ws::Vector2 s, ws::Vector2 p) {
        // The step between the two touches puts them on separate frames, so each gesture costs two
        // frames of play.
        hw.input().queue_touch(0, ws::TouchPhase::Began, s);
        hw.step();
        hw.input().queue_touch(0, ws::TouchPhase::Ended, p);
        hw.step();
    }

    // The gesture that throws a punch of each note kind.
    void throw_kind(int kind) {
        // The travel picks the punch: none for a straight, +220 pixels in x for a left hook (300
        // to 520), -220 for a right hook. Any other kind falls to the default, +220 in y.
        switch (kind) {
        case punch::kKindStraight: gesture({300, 300}, {300, 300}); break;
        case punch::kKindLeftHook: gesture({300, 300}, {520, 300}); break;
        case punch::kKindRightHook: gesture({520, 300}, {300, 300}); break;
        default: gesture({300, 300}, {300, 520}); break;
        }
    }

    // The oldest judgeable note, and its place on the lane.
    Note* front() { return judge->boxNoteList.empty() ? nullptr : judge->boxNoteList.front(); }
    float x_of(const Note& n) { return n.transform().local_position().x; }

    // False also when the object or its animator is missing, so a false result alone does not
    // prove that a panel is there and closed.
    bool open(const std::string& path) {
        ws::GameObject* o = hw.find(path);
        const ws::Animator* a = o ? o->get_component<ws::Animator>() : nullptr;
        return a && a->get_bool("IsOpen");
    }

    ws::NullAudioBackend* audio() { return ws::AudioSystem::of(hw.world())->recording(); }

    wstest::HeadlessWorld hw;
    Boxing_Controller* bc = nullptr;
    NoteManager* notes = nullptr;
    TimingManager* judge = nullptr;
    Boxing_Player* player = nullptr;
    Boxing_Enemy1* enemy = nullptr;
    Timer* clock = nullptr;
    ComboManager* combo = nullptr;
    ScoreManager* score = nullptr;
    Result_Score* result = nullptr;
    Watch_Controller* wc = nullptr;
};

} // namespace boxing_test
