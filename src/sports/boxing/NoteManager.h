#pragma once
// NoteManager: on the note lane. While spawning is on it sends the next idle
// note of the pool from the appear point at the level's rhythm, and sets the
// level's note speed; a note that leaves the lane unpunched (or punched with
// the wrong kind) is a miss, and every note that leaves goes back to the pool.

#include "engine/core/behaviour.h"

namespace ws {
class Transform;
}
class ComboManager;
class Effect;
class ObjectPoll;
class TimingManager;

class NoteManager : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "NoteManager"; }

    int bpm = 0;              // notes a minute
    double currentTime = 0.0; // seconds towards the next spawn
    bool NoteActive = true;   // spawning is on
    int Speed = 0;            // declared; not used
    int level = 1;            // 1 to 5; set by the boxing controller at a round's end
    ws::Transform* tfNoteAppear = nullptr; // scene: where new notes appear
    ws::GameObject* OPt = nullptr;         // scene: the object with the pool

    TimingManager* theTimingManager = nullptr;
    Effect* theEffect = nullptr;
    ComboManager* theComboManager = nullptr;
    ObjectPoll* OP = nullptr;

    void start() override;
    void update() override;
    void on_trigger_exit_2d(ws::Collider2D& other) override;

    // End of round: spawning stops and the judgeable notes go back to the pool.
    void RemoveNote();

    // The level's rhythm and note speed (levels below 1 play as 1, above 5 as 5).
    static int bpm_for(int level);
    static float speed_for(int level);

private:
    void Spawn();
};
