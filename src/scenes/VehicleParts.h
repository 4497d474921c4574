// The parts of a vehicle's model as scene objects, for every scene a vehicle appears in.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "garage/VehicleModel.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace game {

// How a built vehicle looks: its paint, and which variant of each part shows (-1: none).
struct VehicleLook {
    glm::vec3 paint{0.8f};
    int spoiler = 0;
    int exhaust = 0;
    int wheels = 0;
    // Builds every variant, the unchosen ones hidden, for a dressing that picks later.
    bool everyVariant = false;
};

// The objects that draw a vehicle, children of the object they were built under.
struct VehicleParts {
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* glass = nullptr;
    std::vector<engine::SceneObject*> spoilers;  // by variant
    std::vector<engine::SceneObject*> exhausts;
    // Per wheel position, one object per style built; named "Wheel0".."Wheel3" (the names the
    // renderer turns and steers) when only one style is built.
    std::array<std::vector<engine::SceneObject*>, kWheelPositions> wheels;
    engine::Text* plateText = nullptr;  // the number plate, printed with this text
};

VehicleParts buildVehicleParts(engine::Scene& scene, engine::SceneObject& parent,
                               const VehicleModel& model, const VehicleLook& look);

// readVehicleModel on the runtime's assets folder, with a log line when the model is missing.
std::optional<VehicleModel> vehicleModelOf(engine::Scene& scene, std::string_view name);

}  // namespace game
