/*
 * Fills the queue of idle notes once at start and takes notes back through Return. Both paths
 * switch a note off before queueing it, so whoever dequeues one has to activate it.
 */
#include "src/sports/boxing/ObjectPoll.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

void ObjectPoll::start() {
    instance = this;
    if (objectInfo.empty()) {
        ws::Log::error("ObjectPoll on " + game_object().name() + ": no ObjectInfo, so no notes");
        return;
    }
    noteQueue = InsertQueue(objectInfo.front());
}

void ObjectPoll::on_destroy() {
    // Another pool may have taken instance over since; only the current holder clears it.
    if (instance == this) instance = nullptr;
}

NoteQueue ObjectPoll::InsertQueue(const ObjectInfo& p_objectInfo) {
    NoteQueue queue;
    // A negative Count reserves nothing, and the loop below then makes nothing.
    queue.reserve(static_cast<std::size_t>(std::max(p_objectInfo.Count, 0)));
    ws::Transform& parent = p_objectInfo.tfPoolParent ? *p_objectInfo.tfPoolParent : transform();
    const ws::Vector3 at = Pos ? Pos->position() : transform().position();
    for (int i = 0; i < p_objectInfo.Count; ++i) {
        const int pick = world().random().range(0, static_cast<int>(p_objectInfo.goTemplate.size()));
        ws::GameObject* note = world().instantiate(p_objectInfo.goTemplate[static_cast<std::size_t>(pick)], at,
                                                   ws::Quaternion::identity(), &parent);
        // A failed template leaves fewer than Count notes queued; the other draws go on.
        if (!note) continue; // the template's error is logged by the world
        note->set_active(false);
        queue.Enqueue(note);
    }
    return queue;
}

void ObjectPoll::PosRandom() {
    if (!Pos) return;
    Pos->set_local_position({world().random().range(kPosMinX, kPosMaxX), 0.0f, 0.0f});
}

// Expects a note dequeued earlier: the ring has Count places, and each note taken out frees the
// one its return needs.
void ObjectPoll::Return(ws::GameObject& note) {
    note.set_active(false);
    noteQueue.Enqueue(&note);
}
