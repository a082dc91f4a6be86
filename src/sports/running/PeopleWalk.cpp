/*
 * Moves its figure, then checks local z against the walkway; fromZ may be the larger end, so the
 * bounds are sorted first.
 */
#include "src/sports/running/PeopleWalk.h"

#include "engine/core/transform.h"
#include "src/sports/running/Running_People.h"

void PeopleWalk::update() {
    if (!people) {
        return;
    }
    people->MoveCharacter();
    ws::Transform& t = people->transform();
    ws::Vector3 p = t.local_position();
    const float low = fromZ < toZ ? fromZ : toZ;
    const float high = fromZ < toZ ? toZ : fromZ;
    if (p.z < low || p.z > high) {
        p.z = toZ;
        t.set_local_position(p);
    }
}
