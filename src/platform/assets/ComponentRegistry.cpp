/*
 * Handles a component entry in three steps over the same JSON: validate() looks for problems
 * without building, create() adds the component and sets plain values, and link() fills in object
 * references. The last two look names up unchecked, so they need an entry that validate() passed.
 */
#include "platform/assets/ComponentRegistry.h"

namespace engine {

std::string ComponentRegistry::validate(std::string_view typeName,
                                        const nlohmann::json& fields) const {
    const auto type = types_.find(typeName);
    if (type == types_.end()) return "unknown component \"" + std::string(typeName) + "\"";
    // An entry without fields is good; the component keeps its defaults.
    if (fields.is_null()) return {};
    if (!fields.is_object()) return "fields of \"" + std::string(typeName) + "\" must be an object";
    for (const auto& [name, value] : fields.items()) {
        const auto field = type->second.fields.find(name);
        if (field == type->second.fields.end()) {
            return "unknown field \"" + name + "\" of \"" + std::string(typeName) + "\"";
        }
        // The check reads into a scratch value, so no component is needed.
        if (std::string problem = field->second.check(value); !problem.empty()) {
            return "field \"" + name + "\" of \"" + std::string(typeName) + "\": " + problem;
        }
    }
    return {};
}

Component& ComponentRegistry::create(SceneObject& object, std::string_view typeName,
                                     const nlohmann::json& fields) const {
    const Type& type = types_.find(typeName)->second;
    Component& made = type.make(object);
    if (fields.is_object()) {
        for (const auto& [name, value] : fields.items()) {
            const Field& field = type.fields.find(name)->second;
            // Object references have no set function; they wait for link().
            if (field.set) field.set(made, value);
        }
    }
    return made;
}

void ComponentRegistry::link(Component& component, std::string_view typeName,
                             const nlohmann::json& fields, SceneObject& root) const {
    if (!fields.is_object()) return;
    const Type& type = types_.find(typeName)->second;
    for (const auto& [name, value] : fields.items()) {
        const Field& field = type.fields.find(name)->second;
        // Empty for plain values, which create() has already set.
        if (field.link) field.link(component, value, root);
    }
}

}  // namespace engine
