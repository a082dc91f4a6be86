/*
 * Judges a punch by comparing the notes' local x with ranges worked out once at the start, so
 * later moves or resizes of the centre and windows are not followed. The scan goes through the
 * list in order and ends at the first note inside a range; if there is none, the punch breaks the
 * combo and counts as a miss. Whether the kind matched comes from enable, which this class reads
 * but does not set.
 */
#include "src/sports/boxing/TimingManager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/LaunchState.h"
#include "src/sports/boxing/ComboManager.h"
#include "src/sports/boxing/Effect.h"
#include "src/sports/boxing/Note.h"
#include "src/sports/boxing/ScoreManager.h"

void TimingManager::start() {
    theEffect = world().find_object_of_type<Effect>();
    theScoreManager = world().find_object_of_type<ScoreManager>();
    theComboManager = world().find_object_of_type<ComboManager>();
    std::array<float, kWindows> widths{};
    for (int i = 0; i < kWindows; ++i) {
        // An unset window gets width 0, which leaves a range of the single point at the centre.
        widths[static_cast<std::size_t>(i)] = timeRect[static_cast<std::size_t>(i)]
                                                  ? timeRect[static_cast<std::size_t>(i)]->size().x
                                                  : 0.0f;
    }
    timingBoxs = windows_around(Center ? Center->local_position().x : 0.0f, widths);
}

std::array<std::pair<float, float>, TimingManager::kWindows>
TimingManager::windows_around(float c, const std::array<float, kWindows>& widths) {
    std::array<std::pair<float, float>, kWindows> out{};
    // A centre at 10 with a width of 60 gives (-20, 40).
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {c - widths[i] * 0.5f, c + widths[i] * 0.5f};
    return out;
}

void TimingManager::CheckTiming() {
    for (Note* note : boxNoteList) {
        // A wrist punch is seen a little after it was thrown (the link's
        // delay, measured by the calibration): the note is judged where it
        // stood then. Notes move towards -x.
        const float late = Watch_Controller::WatchC ? launch_state().input.motion_timing_offset : 0.0f;
        const float p = note->transform().local_position().x + Note::noteSpeed * late;
        // Notes are the outer loop, so an older note in the widest window wins over a newer one in
        // the best. Both ends of a range count as inside.
        for (int i = 0; i < kWindows; ++i) {
            const auto [min, max] = timingBoxs[static_cast<std::size_t>(i)];
            if (p < min || p > max) continue;
            note->HideNote();
            if (theEffect) theEffect->NoteHitEffect();
            Remove(*note); // ends the scan: nothing of the list is touched after this
            if (!enable) {
                // The wrong kind: the note runs out and is missed then.
                if (theEffect) theEffect->TextHitEffect(kMiss);
                // This path adds no score or record and leaves the combo as it is.
                return;
            }
            if (theEffect) theEffect->TextHitEffect(i);
            if (theScoreManager) theScoreManager->IncreaseScore(i);
            ++judgememtRecord[static_cast<std::size_t>(i)];
            return;
        }
    }
    // Reached with an empty list too, so a punch at nothing also costs the combo.
    if (theEffect) theEffect->TextHitEffect(kMiss);
    if (theComboManager) theComboManager->ResetCombo();
    MissRecord();
}

// The list keeps a bare pointer, so a note must be removed before it is destroyed.
void TimingManager::Add(Note& note) { boxNoteList.push_back(&note); }

void TimingManager::Remove(Note& note) {
    const auto it = std::find(boxNoteList.begin(), boxNoteList.end(), &note);
    // Erasing shifts the later notes down and keeps their order, which the oldest-first scan
    // relies on.
    if (it != boxNoteList.end()) boxNoteList.erase(it);
}

bool TimingManager::Listed(const Note& note) const {
    return std::find(boxNoteList.begin(), boxNoteList.end(), &note) != boxNoteList.end();
}
