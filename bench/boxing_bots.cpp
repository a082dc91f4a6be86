// Play balance of "Boxing_P2": two scripted boxers play whole rounds
// headless at note levels 1 to 5, by touch, keys and watch, and the table
// gives each round's score and grade.
//
//   careless  a punch of a random kind every 0.4 s, whatever the lane shows
//   timed     the punch of the oldest note's kind as it reaches the centre
//             frame (with the watch, whose right hook needs the right hand
//             within 0.3 s of a left punch, right-hook notes are let go)
//
//   build/default/bench/bench_boxing_bots              2 rounds a cell
//   build/default/bench/bench_boxing_bots --rounds 6   more rounds
//
// The watch's wrist fields are set as a report leaves them (the tests do
// the same). It reports figures; it never fails on one (docs/boxing.md has
// the targets).

#include <algorithm>
#include <cstdio>

#include "bench/sport_bots.h"
#include "engine/input/input.h"
#include "src/sports/boxing/BoxingScene.h"
#include "src/sports/boxing/Boxing_Controller.h"
#include "src/sports/boxing/Note.h"
#include "src/sports/boxing/NoteManager.h"
#include "src/sports/boxing/Punch.h"
#include "src/sports/boxing/ScoreManager.h"
#include "src/sports/boxing/TimingManager.h"

namespace {

namespace names = scenes::boxing_names;
using L = scenes::BoxingLayout;
using namespace sport_bots;

constexpr double kCarelessBeat = 0.4;

// A touch gesture of each kind, from its start to its end (pixels).
struct Gesture {
    ws::Vector2 from, to;
};
Gesture gesture_of(int kind) {
    switch (kind) {
    case punch::kKindStraight: return {{300, 300}, {300, 300}};
    case punch::kKindLeftHook: return {{300, 300}, {520, 300}};
    case punch::kKindRightHook: return {{520, 300}, {300, 300}};
    default: return {{300, 300}, {300, 520}};
    }
}

ws::KeyCode key_of(int kind) {
    switch (kind) {
    case punch::kKindStraight: return ws::KeyCode::Space;
    case punch::kKindLeftHook: return ws::KeyCode::Right;
    case punch::kKindRightHook: return ws::KeyCode::Left;
    default: return ws::KeyCode::Up;
    }
}

// The left hand's tilt for a kind (0 for the right hook: no left punch is one).
float left_tilt(int kind) {
    switch (kind) {
    case punch::kKindStraight: return 0.0f;
    case punch::kKindLeftHook: return 2.0f;
    case punch::kKindUpper: return 8.0f;
    default: return 100.0f; // outside the table: nothing
    }
}

struct Round {
    int score = 0;
    const char* grade = "";
};

class Boxer {
public:
    Boxer(ws::World& world, Control control) : world_(world), control_(control) {}

    // This frame's input: a punch of `kind`, or none (0). A touch ends a
    // frame after it begins.
    void frame(int kind, Boxing_Controller& bc, Watch_Controller& wc) {
        ws::Input& input = *ws::Input::of(world_);
        if (pendingEnd_) {
            input.queue_touch(0, ws::TouchPhase::Ended, end_);
            pendingEnd_ = false;
            return;
        }
        wc.TpxA = 0.0f;
        wc.TTx = 0.0f;
        if (kind == 0) return;
        switch (control_) {
        case Control::Touch: {
            const Gesture g = gesture_of(kind);
            input.queue_touch(0, ws::TouchPhase::Began, g.from);
            end_ = g.to;
            pendingEnd_ = true;
            break;
        }
        case Control::Keys:
            input.queue_key(key_of(kind), true);
            input.queue_key(key_of(kind), false);
            break;
        case Control::Watch:
            if (bc.Hand != punch::kNone) break; // a wrist punch waits for the last to end
            wc.Tx = left_tilt(kind);
            wc.TpxA = 1.0f;
            wc.TTx = 7.0f;
            break;
        }
    }
    bool busy() const { return pendingEnd_; }

private:
    ws::World& world_;
    Control control_;
    ws::Vector2 end_;
    bool pendingEnd_ = false;
};

Round play_round(Bot bot, Control control, int level, uint64_t seed) {
    Visit visit("Boxing_P2", control, seed);
    ws::World* world = &visit.world();
    auto& bc = *world->find(names::kPlayerManager)->get_component<Boxing_Controller>();
    auto& notes = *world->find(names::kNoteLane)->get_component<NoteManager>();
    auto& judge = *world->find(names::kNoteLane)->get_component<TimingManager>();
    notes.level = level;
    Boxer boxer(*world, control);
    double nextBeat = 1.0;
    const Note* punched = nullptr;
    while (!bc.goNext && world->time().time < L::kGetTime + 5.0) {
        int kind = 0;
        if (!boxer.busy()) {
            if (bot == Bot::Careless) {
                if (world->time().time >= nextBeat) {
                    kind = world->random().range(1, punch::kKinds + 1);
                    nextBeat += kCarelessBeat;
                }
            } else if (!judge.boxNoteList.empty()) {
                const Note* n = judge.boxNoteList.front();
                const float x = n->transform().local_position().x;
                // A touch is judged a frame after it begins.
                const float lead = control == Control::Touch ? 2.0f : 1.0f;
                if (n != punched && x <= L::kCenterX + lead * Note::noteSpeed * kDt) {
                    kind = n->ID;
                    punched = n;
                    if (control == Control::Watch && kind == punch::kKindRightHook) kind = 0;
                }
            }
        }
        boxer.frame(kind, bc, *bc.WC);
        world->step(kDt);
    }
    Round r;
    r.score = bc.theScoreManager ? bc.theScoreManager->currentScore : 0;
    r.grade = Boxing_Controller::GradeFor(judge.GetJudgementRecord());
    return r;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 2;
    if (!count_option(argc, argv, "--rounds", rounds)) {
        std::fprintf(stderr, "usage: bench_boxing_bots [--rounds N]\n");
        return 2;
    }
    std::printf("score of a %.0f s round (grade of the last), %d rounds a cell\n", L::kGetTime, rounds);
    print_table(rounds, [](Bot bot, Control control, int level, int runs) {
        int total = 0;
        const char* grade = "";
        for (int k = 0; k < runs; ++k) {
            const Round r = play_round(bot, control, level, static_cast<uint64_t>(k + 1));
            total += r.score;
            grade = r.grade;
        }
        std::printf("  %5d (%s)  ", total / std::max(runs, 1), grade);
    });
    return 0;
}
