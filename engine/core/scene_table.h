#pragma once
// The table of scene builders by name. Several names may load one scene.

#include <functional>
#include <string>
#include <vector>

namespace ws {

class World;

struct SceneDef {
    std::string name;                 // the scene's own name
    std::vector<std::string> aliases; // other names that load it
    std::function<void(World&)> build;
};

class SceneTable {
public:
    void add(std::string name, std::function<void(World&)> build, std::vector<std::string> aliases = {});
    // By name or alias; nullptr when unknown.
    const SceneDef* find(const std::string& name) const;
    const std::vector<SceneDef>& scenes() const { return scenes_; }
    std::vector<std::string> all_names() const;

private:
    std::vector<SceneDef> scenes_;
};

} // namespace ws
