#pragma once
// The resource registry: object templates by name and assets (sprites,
// textures, clips ...) by path. Templates are builder functions; the world's
// instantiate() runs them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace ws {

class World;
class GameObject;

class Resources {
public:
    // Builds the template's root object (at the origin) and returns it.
    using TemplateBuilder = std::function<GameObject&(World&)>;

    void add_template(const std::string& name, TemplateBuilder builder) { templates_[name] = std::move(builder); }
    bool has_template(const std::string& name) const { return templates_.count(name) != 0; }
    const TemplateBuilder* template_builder(const std::string& name) const {
        const auto it = templates_.find(name);
        return it == templates_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> template_names() const {
        std::vector<std::string> out;
        for (const auto& [name, b] : templates_) out.push_back(name);
        return out;
    }

    template <class T>
    void add(const std::string& path, std::shared_ptr<T> asset) {
        assets_[{std::type_index(typeid(T)), path}] = std::move(asset);
    }
    // nullptr when nothing of that type is registered under the path.
    template <class T>
    std::shared_ptr<T> get(const std::string& path) const {
        const auto it = assets_.find({std::type_index(typeid(T)), path});
        if (it == assets_.end()) return nullptr;
        if (noting_takes_) taken_.push_back({std::type_index(typeid(T)), it->second});
        return std::static_pointer_cast<T>(it->second);
    }

    // While a scene is built, the world has the assets it takes noted, so
    // systems can get them ready before its first frame (a sound's samples
    // made at the load, not inside the frame that first plays it).
    void note_takes(bool on) { noting_takes_ = on; }
    void clear_takes() { taken_.clear(); }
    // Calls fn(T&) for each asset of that type taken while noting (once per
    // take).
    template <class T, class Fn>
    void for_each_taken(Fn&& fn) const {
        for (const auto& [type, asset] : taken_) {
            if (type == std::type_index(typeid(T))) fn(*std::static_pointer_cast<T>(asset));
        }
    }
    template <class T>
    bool has(const std::string& path) const {
        return assets_.count({std::type_index(typeid(T)), path}) != 0;
    }

    void clear() {
        templates_.clear();
        assets_.clear();
    }

private:
    std::map<std::string, TemplateBuilder> templates_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
    bool noting_takes_ = false;
    mutable std::vector<std::pair<std::type_index, std::shared_ptr<void>>> taken_;
};

} // namespace ws
