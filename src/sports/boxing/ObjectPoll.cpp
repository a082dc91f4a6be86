#include "src/sports/boxing/ObjectPoll.h"

#include <algorithm>
#include <utility>
#include <vector>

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
    queue.reserve(static_cast<std::size_t>(std::max(p_objectInfo.Count, 0)));
    ws::Transform& parent = p_objectInfo.tfPoolParent ? *p_objectInfo.tfPoolParent : transform();
    const ws::Vector3 at = Pos ? Pos->position() : transform().position();
    // Every kind at least once, the rest drawn at random, the whole in a
    // random order: a mix drawn once could leave a kind out of the scene
    // altogether (about one visit in five with ten notes).
    const int kinds = static_cast<int>(p_objectInfo.goTemplate.size());
    std::vector<int> picks(static_cast<std::size_t>(std::max(p_objectInfo.Count, 0)));
    for (std::size_t i = 0; i < picks.size(); ++i) {
        picks[i] = static_cast<int>(i) < kinds ? static_cast<int>(i) : world().random().range(0, kinds);
    }
    for (std::size_t i = picks.size(); i > 1; --i) {
        std::swap(picks[i - 1], picks[static_cast<std::size_t>(world().random().range(0, static_cast<int>(i)))]);
    }
    for (int i = 0; i < p_objectInfo.Count; ++i) {
        const int pick = picks[static_cast<std::size_t>(i)];
        ws::GameObject* note = world().instantiate(p_objectInfo.goTemplate[static_cast<std::size_t>(pick)], at,
                                                   ws::Quaternion::identity(), &parent);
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
