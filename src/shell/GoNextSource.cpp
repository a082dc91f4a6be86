/*
 * Searches an object's components by dynamic_cast, because GoNextSource is an interface that does
 * not derive from ws::Component; the object keeps ownership.
 */
#include "src/shell/GoNextSource.h"

#include "engine/core/game_object.h"

GoNextSource* GoNextSource::find_on(const ws::GameObject* object) {
    if (!object) return nullptr;
    for (ws::Component* c : object->get_components<ws::Component>()) {
        if (auto* source = dynamic_cast<GoNextSource*>(c)) return source;
    }
    return nullptr;
}
