// Component types by name, with the fields a data file may set, so level files can name game
// components ("fananim" with its "speed") without the engine layer knowing game code.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"

namespace engine {

namespace detail {

template <class V>
struct IsObjectReference : std::false_type {};
template <>
struct IsObjectReference<Ref<SceneObject>> : std::true_type {};
template <>
struct IsObjectReference<std::vector<Ref<SceneObject>>> : std::true_type {};

// An object inside the same template, by its name path from the root ("Cameras/pose0"; "" is
// the root itself).
inline SceneObject* findInTemplate(SceneObject& root, const std::string& path) {
    return path.empty() ? &root : root.transform().find(path);
}

// Reads one JSON value into a field; returns what was wrong, or "" when it fit.
template <class V>
std::string readField(const nlohmann::json& value, V& out) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!value.is_boolean()) return "expected true or false";
        out = value.get<bool>();
    } else if constexpr (std::is_enum_v<V>) {
        if (!value.is_number_integer()) return "expected a whole number";
        out = static_cast<V>(value.get<std::int64_t>());
    } else if constexpr (std::is_integral_v<V>) {
        if (!value.is_number_integer()) return "expected a whole number";
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<V>::min() || v > std::numeric_limits<V>::max()) {
            return "number out of range";
        }
        out = static_cast<V>(v);
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!value.is_number()) return "expected a number";
        out = static_cast<V>(value.get<double>());
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!value.is_string()) return "expected a text";
        out = value.get<std::string>();
    } else if constexpr (std::is_same_v<V, Ref<SceneObject>>) {
        if (!value.is_string()) return "expected the name path of an object in this file";
    } else if constexpr (std::is_same_v<V, std::vector<Ref<SceneObject>>>) {
        if (!value.is_array()) return "expected a list of name paths";
        for (const auto& item : value) {
            if (!item.is_string()) return "expected a list of name paths";
        }
    } else if constexpr (std::is_same_v<V, glm::vec3>) {
        if (!value.is_array() || value.size() != 3) return "expected [x, y, z]";
        for (std::size_t i = 0; i < 3; ++i) {
            if (!value[i].is_number()) return "expected [x, y, z]";
            out[static_cast<glm::length_t>(i)] = value[i].get<float>();
        }
    } else {
        static_assert(sizeof(V) == 0, "a field of this type cannot be read from data");
    }
    return {};
}

}  // namespace detail

class ComponentRegistry {
public:
    struct Field {
        std::function<std::string(const nlohmann::json&)> check;  // the complaint, or ""
        std::function<void(Component&, const nlohmann::json&)> set;
        // Object references are linked once the whole template is built.
        std::function<void(Component&, const nlohmann::json&, SceneObject& root)> link;
    };
    struct Type {
        std::function<Component&(SceneObject&)> make;
        std::map<std::string, Field, std::less<>> fields;
    };

    template <class T>
    class Registration {
    public:
        explicit Registration(Type& type) : type_(type) {}
        // `member` may belong to a base of T (a collider's isTrigger).
        template <class V, class Owner>
        requires std::is_base_of_v<Owner, T> Registration& field(std::string name,
                                                                 V Owner::*member) {
            Field& f = type_.fields[std::move(name)];
            f.check = [](const nlohmann::json& value) {
                V scratch{};
                return detail::readField(value, scratch);
            };
            if constexpr (detail::IsObjectReference<V>::value) {
                f.link = [member](Component& c, const nlohmann::json& value, SceneObject& root) {
                    Owner& owner = static_cast<T&>(c);
                    if constexpr (std::is_same_v<V, Ref<SceneObject>>) {
                        owner.*member = detail::findInTemplate(root, value.get<std::string>());
                    } else {
                        (owner.*member).clear();
                        for (const auto& path : value) {
                            (owner.*member)
                                .emplace_back(
                                    detail::findInTemplate(root, path.get<std::string>()));
                        }
                    }
                };
            } else {
                f.set = [member](Component& c, const nlohmann::json& value) {
                    Owner& owner = static_cast<T&>(c);
                    (void)detail::readField(value, owner.*member);
                };
            }
            return *this;
        }

        // For a value a component guards with a setter (a body's mass, its kinematic switch).
        template <class Arg>
        Registration& property(std::string name, void (T::*setter)(Arg)) {
            using V = std::remove_cvref_t<Arg>;
            Field& f = type_.fields[std::move(name)];
            f.check = [](const nlohmann::json& value) {
                V scratch{};
                return detail::readField(value, scratch);
            };
            f.set = [setter](Component& c, const nlohmann::json& value) {
                V read{};
                (void)detail::readField(value, read);
                (static_cast<T&>(c).*setter)(read);
            };
            return *this;
        }

    private:
        Type& type_;
    };

    template <class T>
    Registration<T> add(std::string name) {
        Type& type = types_[std::move(name)];
        type = {};
        type.make = [](SceneObject& o) -> Component& { return o.add<T>(); };
        return Registration<T>(type);
    }

    bool contains(std::string_view name) const { return types_.find(name) != types_.end(); }

    // Checks a component entry without building anything: "" when it is good, otherwise what is
    // wrong, naming the field.
    std::string validate(std::string_view typeName, const nlohmann::json& fields) const;
    // Adds the component and sets its fields. Call only with an entry that validated.
    Component& create(SceneObject& object, std::string_view typeName,
                      const nlohmann::json& fields) const;
    // Sets the component's object references once everything under `root` exists; a path that
    // names nothing leaves an empty reference.
    void link(Component& component, std::string_view typeName, const nlohmann::json& fields,
              SceneObject& root) const;

private:
    std::map<std::string, Type, std::less<>> types_;
};

}  // namespace engine
