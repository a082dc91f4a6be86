/*
 * Keeps scenes in the order they were first added and searches them one by one. Adding a known
 * name replaces that entry's builder and aliases in place.
 */
#include "engine/core/scene_table.h"

namespace ws {

void SceneTable::add(std::string name, std::function<void(World&)> build, std::vector<std::string> aliases) {
    for (SceneDef& def : scenes_) {
        if (def.name == name) {
            def.build = std::move(build);
            def.aliases = std::move(aliases);
            return;
        }
    }
    scenes_.push_back({std::move(name), std::move(aliases), std::move(build)});
}

// The first entry matching by name or alias wins. The pointer leads into the vector, so an add()
// that grows it leaves the pointer dangling.
const SceneDef* SceneTable::find(const std::string& name) const {
    for (const SceneDef& def : scenes_) {
        if (def.name == name) {
            return &def;
        }
        for (const std::string& alias : def.aliases) {
            if (alias == name) {
                return &def;
            }
        }
    }
    return nullptr;
}

std::vector<std::string> SceneTable::all_names() const {
    std::vector<std::string> out;
    for (const SceneDef& def : scenes_) {
        out.push_back(def.name);
        out.insert(out.end(), def.aliases.begin(), def.aliases.end());
    }
    return out;
}

} // namespace ws
