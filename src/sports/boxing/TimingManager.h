#pragma once
// TimingManager: the judge of the punches. It keeps the notes that are on
// the lane and still judgeable, oldest first, and the four timing windows
// around the centre frame, best (narrowest) first. A punch judges at most
// one note: the oldest that lies in any window, in the first window that
// holds it.

#include <array>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"

namespace ws {
class RectTransform;
class Transform;
} // namespace ws
class ComboManager;
class Effect;
class Note;
class ScoreManager;

class TimingManager : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "TimingManager"; }

    static constexpr int kWindows = 4;
    static constexpr int kMiss = 4; // verdict index of a miss

    std::vector<Note*> boxNoteList;         // judgeable notes on the lane, oldest first
    std::array<int, 5> judgememtRecord{};   // verdict counts: windows 0 to 3, then misses
    ws::Transform* Center = nullptr;        // scene: the centre frame
    std::array<ws::RectTransform*, kWindows> timeRect{}; // scene: the windows, best first
    std::array<std::pair<float, float>, kWindows> timingBoxs{}; // (min, max) local x
    bool enable = false; // the latest judged punch hit a note of its own kind

    Effect* theEffect = nullptr;
    ScoreManager* theScoreManager = nullptr;
    ComboManager* theComboManager = nullptr;

    void start() override;

    // Judges one punch of the kind in Note::Call.
    void CheckTiming();
    void MissRecord() { ++judgememtRecord[kMiss]; }
    void ResetRecord() { judgememtRecord.fill(0); }
    const std::array<int, 5>& GetJudgementRecord() const { return judgememtRecord; }

    // A spawned note joins the end of the list; a judged or departed one
    // leaves it (nothing when it is not there).
    void Add(Note& note);
    void Remove(Note& note);
    bool Listed(const Note& note) const;

    // The windows of a centre at local x c with these widths.
    static std::array<std::pair<float, float>, kWindows> windows_around(float c, const std::array<float, kWindows>& widths);

    // Room for every note of the pool, so the list never grows in a round.
    void reserve(std::size_t notes) { boxNoteList.reserve(notes); }
};
