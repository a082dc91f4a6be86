/*
 * Feeds notes from the pool onto the lane at the pace of the current level and takes them back
 * when they leave its trigger. A spawned note is also entered in the TimingManager's list, and has
 * to leave that list whenever it returns to the pool. NoteActive gates only the spawning; notes
 * already out travel on by themselves.
 */
#include "src/sports/boxing/NoteManager.h"

#include "engine/core/world.h"
#include "engine/ui/collider_2d.h"
#include "src/sports/boxing/BoxingScene.h"
#include "src/sports/boxing/ComboManager.h"
#include "src/sports/boxing/Effect.h"
#include "src/sports/boxing/Note.h"
#include "src/sports/boxing/ObjectPoll.h"
#include "src/sports/boxing/TimingManager.h"

namespace {

struct LevelPace {
    int bpm;
    float noteSpeed; // canvas units a second
};
// By level 1 to 5.
constexpr LevelPace kPace[] = {{30, 400.0f}, {45, 650.0f}, {50, 750.0f}, {60, 900.0f}, {120, 1150.0f}};

const LevelPace& pace(int level) {
    // Levels outside the table are clamped: 0 takes the pace of level 1, and 9 that of level 5.
    const int i = level < 1 ? 0 : (level > 5 ? 4 : level - 1);
    return kPace[i];
}

} // namespace

int NoteManager::bpm_for(int level) { return pace(level).bpm; }
float NoteManager::speed_for(int level) { return pace(level).noteSpeed; }

void NoteManager::start() {
    theTimingManager = world().find_object_of_type<TimingManager>();
    theEffect = world().find_object_of_type<Effect>();
    theComboManager = world().find_object_of_type<ComboManager>();
    OP = OPt ? OPt->get_component<ObjectPoll>() : nullptr;
    level = 1;
    bpm = bpm_for(level);
    Note::noteSpeed = speed_for(level);
    if (theTimingManager && OP && !OP->objectInfo.empty()) {
        theTimingManager->reserve(static_cast<std::size_t>(OP->objectInfo.front().Count));
    }
}

void NoteManager::update() {
    if (NoteActive) {
        currentTime += world().time().delta_time;
        // The interval is 60 / bpm seconds: 2 s at 30 bpm, 0.5 s at 120.
        if (currentTime >= 60.0 / bpm) Spawn();
    }
    // Read again every frame, so a level set by the controller needs no call here; the shared
    // speed also changes for notes already on the lane.
    bpm = bpm_for(level);
    Note::noteSpeed = speed_for(level);
}

// An empty pool leaves the time standing, so the spawn is tried again every
// frame until a note comes back.
void NoteManager::Spawn() {
    if (!OP || OP->noteQueue.empty()) return;
    ws::GameObject* go = OP->noteQueue.Dequeue();
    // Placed before it is activated, so the note does not appear where it last stood.
    if (tfNoteAppear) go->transform().set_position(tfNoteAppear->position());
    go->set_active(true);
    if (Note* note = go->get_component<Note>(); note && theTimingManager) theTimingManager->Add(*note);
    // Subtracting keeps the remainder, so the beat does not drift: 2.01 s at 30 bpm leaves 0.01 s
    // for the next note.
    currentTime -= 60.0 / bpm;
}

void NoteManager::on_trigger_exit_2d(ws::Collider2D& other) {
    ws::GameObject& go = other.game_object();
    if (!go.compare_tag(scenes::boxing_names::kNoteTag)) return;
    Note* note = go.get_component<Note>();
    // A picture still showing means no punch of the right kind hit the note, so it counts as a
    // miss and ends the streak.
    if (note && note->GetNoteFlag()) {
        if (theTimingManager) theTimingManager->MissRecord();
        if (theEffect) theEffect->TextHitEffect(TimingManager::kMiss);
        if (theComboManager) theComboManager->ResetCombo();
    }
    if (note && theTimingManager) theTimingManager->Remove(*note);
    if (OP) {
        OP->Return(go);
        OP->PosRandom();
    } else {
        go.set_active(false);
    }
}

void NoteManager::RemoveNote() {
    NoteActive = false;
    if (!theTimingManager) return;
    for (Note* note : theTimingManager->boxNoteList) {
        if (OP) {
            OP->Return(note->game_object());
        } else {
            note->game_object().set_active(false);
        }
    }
    // Cleared only after the loop, which walks this same list; otherwise the judge would keep
    // notes that are back in the pool.
    theTimingManager->boxNoteList.clear();
}
