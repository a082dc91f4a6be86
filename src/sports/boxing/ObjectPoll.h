#pragma once
// ObjectPoll: the note pool. When it starts it makes every note the round
// will use (from the first ObjectInfo) and keeps the idle ones in its queue;
// notes come back to it when they leave the lane or the round ends. Nothing
// is made or destroyed afterwards.

#include <vector>

#include "engine/core/behaviour.h"
#include "src/platform/LaunchState.h"
#include "src/sports/boxing/NoteQueue.h"
#include "src/sports/boxing/ObjectInfo.h"

class ObjectPoll : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "ObjectPoll"; }

    // The pool every other component uses; set when it starts, cleared when
    // it goes with its scene.
    inline static ObjectPoll*& instance = launch_state().boxing.instance;

    // PosRandom's range for the local x of Pos (both ends included).
    static constexpr float kPosMinX = 1800.0f;
    static constexpr float kPosMaxX = 2200.0f;

    ws::Transform* Pos = nullptr;        // scene: where pooled notes are made; moved by PosRandom
    std::vector<ObjectInfo> objectInfo;  // scene: only the first is used
    NoteQueue noteQueue;                 // the idle notes

    void start() override;
    void on_destroy() override;

    // Makes p_objectInfo.Count notes, each of a template drawn at random, at
    // Pos with no rotation, inactive, and returns them queued.
    NoteQueue InsertQueue(const ObjectInfo& p_objectInfo);
    // Moves Pos to a random local x in [kPosMinX, kPosMaxX] on the lane.
    void PosRandom();
    // A note back into the idle queue, inactive.
    void Return(ws::GameObject& note);
};
