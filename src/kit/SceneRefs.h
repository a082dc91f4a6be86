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
namespace detail {
// The component T of `o` (when there is an object), reporting its absence.
template <class T, class Report>
T* component_of(ws::GameObject* o, const Report& report_missing) {
    if (!o) return nullptr;
    T* c = o->get_component<T>();
    if (!c) report_missing();
    return c;
}
} // namespace detail

template <class T>
T* require_component(const ws::World& world, std::string_view path, std::string_view wanted_by) {
    return detail::component_of<T>(require(world, path, wanted_by),
                                   [&] { report_missing_component(path, wanted_by); });
}

// The same for an object found by its tag: the first active object tagged
// `tag`, and its component T.
ws::GameObject* require_tagged(const ws::World& world, std::string_view tag, std::string_view wanted_by);

void report_missing_tagged_component(std::string_view tag, std::string_view wanted_by);

template <class T>
T* require_component_with_tag(const ws::World& world, std::string_view tag, std::string_view wanted_by) {
    return detail::component_of<T>(require_tagged(world, tag, wanted_by),
                                   [&] { report_missing_tagged_component(tag, wanted_by); });
}

} // namespace kit
