#pragma once
// Looking up the objects a scene contract names. A sport's <Sport>Scene.h
// holds every path that code looks up; its builder hands the objects over in
// the contract's Refs once, and components that find an object themselves go
// through require(), so a renamed or missing object is never silent: one
// error line names the path and the component that wanted it.
//
//   WC = kit::require_component<Watch_Controller>(world(), BaseballScene::kWatchController, "BaseBall_Controller");

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace kit {

// The object at `path` (a name or a path with '/'); nullptr and one error
// line when there is none.
ws::GameObject* require(const ws::World& world, std::string_view path, std::string_view wanted_by);

void report_missing_component(std::string_view path, std::string_view wanted_by);

// The component T on the object at `path`; nullptr and one error line when
// the object or its component is missing.
template <class T>
T* require_component(const ws::World& world, std::string_view path, std::string_view wanted_by) {
    ws::GameObject* o = require(world, path, wanted_by);
    if (!o) return nullptr;
    T* c = o->get_component<T>();
    if (!c) report_missing_component(path, wanted_by);
    return c;
}

// The same for an object found by its tag: the first active object tagged
// `tag`, and its component T.
ws::GameObject* require_tagged(const ws::World& world, std::string_view tag, std::string_view wanted_by);

void report_missing_tagged_component(std::string_view tag, std::string_view wanted_by);

template <class T>
T* require_component_with_tag(const ws::World& world, std::string_view tag, std::string_view wanted_by) {
    ws::GameObject* o = require_tagged(world, tag, wanted_by);
    if (!o) return nullptr;
    T* c = o->get_component<T>();
    if (!c) report_missing_tagged_component(tag, wanted_by);
    return c;
}

} // namespace kit
