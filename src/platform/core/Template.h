// A recipe for a group of scene objects (a level, a car, an effect), instantiated at a pose.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class SceneObject;

class Template {
public:
    using Build = std::function<void(SceneObject& root)>;

    Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}
    virtual ~Template() = default;

    const std::string& name() const { return name_; }
    // Fills a fresh root object; the components it adds wake once the whole group is built.
    void build(SceneObject& root) const {
        if (build_) build_(root);
    }

private:
    std::string name_;
    Build build_;
};

}  // namespace engine
