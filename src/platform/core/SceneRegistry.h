// The scenes a front-end can load, by name; a builder creates a scene's objects.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Scene;

class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;

    void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
    const Builder* find(std::string_view name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }
    bool contains(std::string_view name) const { return find(name) != nullptr; }

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
