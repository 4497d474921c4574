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
            type_.fields[std::move(name)] = {[](const nlohmann::json& value) {
                                                 V scratch{};
                                                 return detail::readField(value, scratch);
                                             },
                                             [member](Component& c, const nlohmann::json& value) {
                                                 (void)detail::readField(
                                                     value, static_cast<T&>(c).*member);
                                             }};
            return *this;
        }

        // For a value a component guards with a setter (a body's mass, its kinematic switch).
        template <class Arg>
        Registration& property(std::string name, void (T::*setter)(Arg)) {
            using V = std::remove_cvref_t<Arg>;
            type_.fields[std::move(name)] = {[](const nlohmann::json& value) {
                                                 V scratch{};
                                                 return detail::readField(value, scratch);
                                             },
                                             [setter](Component& c, const nlohmann::json& value) {
                                                 V read{};
                                                 (void)detail::readField(value, read);
                                                 (static_cast<T&>(c).*setter)(read);
                                             }};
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

private:
    std::map<std::string, Type, std::less<>> types_;
};

}  // namespace engine
