/*
 * Turns a vehicle model into child objects of a given parent, one for each mesh node drawn. The
 * body, glass and plate are made once; spoilers, exhausts and wheels come in variants, of which
 * either the chosen one or all are built. The returned pointers refer to objects and components
 * the scene holds, so they are for dressing the vehicle while it exists.
 */
#include "scenes/VehicleParts.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

engine::SceneObject& drawn(engine::Scene& scene, engine::SceneObject& parent,
                           const VehicleModel& model, const std::string& node, glm::vec3 colour) {
    engine::SceneObject& o = scene.create(node, &parent);
    auto& mesh = o.add<engine::MeshRenderer>();
    mesh.model = model.path;
    mesh.node = node;
    mesh.color = colour;
    return o;
}

// Parts of which one variant shows, each drawn from its own node at the vehicle's origin.
std::vector<engine::SceneObject*> variants(engine::Scene& scene, engine::SceneObject& parent,
                                           const VehicleModel& model, const std::string& base,
                                           int count, int chosen, bool every, glm::vec3 paint) {
    std::vector<engine::SceneObject*> made;
    for (int i = 0; i < count; ++i) {
        // With three variants and 2 chosen, the result is one object at index 0, or, when every
        // variant is built, three with index 2 showing. A choice of -1 gives an empty list, or
        // three hidden objects.
        if (!every && i != chosen) continue;
        engine::SceneObject& o = drawn(scene, parent, model, base + std::to_string(i), paint);
        o.setActive(i == chosen);
        made.push_back(&o);
    }
    return made;
}

}  // namespace

std::optional<VehicleModel> vehicleModelOf(engine::Scene& scene, std::string_view name) {
    engine::Runtime& runtime = scene.runtime();
    // A missing model is logged and still returned empty, so the caller has to check before
    // building parts.
    auto model = readVehicleModel(runtime.assets().directory(), name);
    if (!model) runtime.log().error("No vehicle model for " + std::string(name));
    return model;
}

VehicleParts buildVehicleParts(engine::Scene& scene, engine::SceneObject& parent,
                               const VehicleModel& model, const VehicleLook& look) {
    VehicleParts parts;
    parts.body = drawn(scene, parent, model, "Body", look.paint).get<engine::MeshRenderer>();
    engine::MeshRenderer* glass =
        drawn(scene, parent, model, "Glass", {0.08f, 0.11f, 0.14f}).get<engine::MeshRenderer>();
    glass->alpha = 0.6f;
    parts.glass = glass;
    parts.spoilers = variants(scene, parent, model, "Spoiler", model.spoilers, look.spoiler,
                              look.everyVariant, look.paint);
    parts.exhausts = variants(scene, parent, model, "Exhaust", model.exhausts, look.exhaust,
                              look.everyVariant, look.paint);
    drawn(scene, parent, model, "Plate", glm::vec3(1.0f));

    engine::SceneObject& plate = scene.create("NumberPlate", &parent);
    plate.transform().setLocalPosition(model.plate);
    plate.transform().setLocalScale({0.5f, 0.12f, 0.02f});
    plate.add<engine::MeshRenderer>().color = glm::vec3(1.0f);
    // The text sits on the plate object itself and starts blank; the caller prints the number
    // through plateText.
    auto& text = plate.add<engine::Text>();
    text.fontSize = 24;
    text.color = {0.05f, 0.05f, 0.05f, 1};
    text.alignment = engine::TextAlignment::MiddleCenter;
    parts.plateText = &text;

    for (int w = 0; w < kWheelPositions; ++w) {
        const glm::vec3 axle = model.axles[static_cast<std::size_t>(w)];
        for (int style = 0; style < model.wheelStyles; ++style) {
            if (!look.everyVariant && style != look.wheels) continue;
            const std::string node = "Wheel" + std::to_string(style);
            engine::SceneObject& wheel = drawn(scene, parent, model, node, glm::vec3(1.0f));
            // The mesh node was already set from the style, so only the object's name changes:
            // style 2 at position 3 draws node "Wheel2" under the name "Wheel3". Without this, all
            // four wheels would be named "Wheel2".
            if (!look.everyVariant) wheel.setName("Wheel" + std::to_string(w));
            wheel.transform().setLocalPosition(axle);
            // The left wheels are the same wheel turned half round, rim out.
            if (axle.x < 0.0f) wheel.transform().setLocalEulerAngles({0, 180, 0});
            // With every style built, the unchosen ones wait hidden at the same axle.
            wheel.setActive(style == look.wheels);
            parts.wheels[static_cast<std::size_t>(w)].push_back(&wheel);
        }
    }
    return parts;
}

}  // namespace game
