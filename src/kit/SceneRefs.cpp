/*
 * Finds scene objects by path or by tag, and logs an error naming who wanted them when there is
 * none. The lookups still return null then, so callers must check. The report functions only log;
 * the header's templates call them when the object exists but its component does not, so one
 * failure gives one line.
 */
#include "src/kit/SceneRefs.h"

#include <string>

#include "engine/core/log.h"

namespace kit {

ws::GameObject* require(const ws::World& world, std::string_view path, std::string_view wanted_by) {
    ws::GameObject* o = world.find(path);
    if (!o) ws::Log::error(std::string(wanted_by) + ": no object \"" + std::string(path) + "\" in the scene");
    return o;
}

void report_missing_component(std::string_view path, std::string_view wanted_by) {
    ws::Log::error(std::string(wanted_by) + ": the object \"" + std::string(path) + "\" lacks the component it needs");
}

ws::GameObject* require_tagged(const ws::World& world, std::string_view tag, std::string_view wanted_by) {
    ws::GameObject* o = world.find_with_tag(tag);
    if (!o) ws::Log::error(std::string(wanted_by) + ": no object tagged \"" + std::string(tag) + "\" in the scene");
    return o;
}

void report_missing_tagged_component(std::string_view tag, std::string_view wanted_by) {
    ws::Log::error(std::string(wanted_by) + ": the object tagged \"" + std::string(tag) +
                   "\" lacks the component it needs");
}

} // namespace kit
