#pragma once
// Note: one punch note on the lane. It travels towards negative x of the
// lane at the speed all notes share; a hit of its own kind hides its
// picture, and a hidden note travels on invisibly until it leaves the lane.

#include "engine/core/behaviour.h"
#include "src/platform/LaunchState.h"

namespace ws {
class Image;
}
class TimingManager;

class Note : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Note"; }

    // Canvas units a second, written by NoteManager every frame.
    inline static float& noteSpeed = launch_state().boxing.noteSpeed;
    // The kind (1 to 4) of the punch being judged, written just before each
    // TimingManager::CheckTiming.
    inline static int& Call = launch_state().boxing.Call;

    ws::Image* noteImage = nullptr; // looked up on the note's object when first needed
    int ID = 0;                     // scene: the note's kind, 1 to 4
    TimingManager* theTimingManager = nullptr;

    void start() override;
    void on_enable() override;
    void update() override;

    // The verdict on this note for the punch in Call: of its own kind the
    // picture goes and the judge's enable is set, otherwise enable is cleared.
    void HideNote();
    // Whether the picture still shows (never hit, or hit with the wrong kind).
    bool GetNoteFlag();

private:
    ws::Image* image();
    TimingManager* judge();
};
