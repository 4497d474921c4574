// The vehicles' models (assets/models/vehicles/<name>.glb) as scene objects, for every scene a
// vehicle appears in: what parts a model offers, where its wheels and plate go, and the
// objects that draw them.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace game {

inline constexpr int kWheelPositions = 4;

// What the scenes need to know of one model; read from the file's node names and marks.
struct VehicleModel {
    std::string path;  // under the assets folder, for MeshRenderer::model
    // Wheel centres in the vehicle's frame: front left, front right, rear left, rear right.
    std::array<glm::vec3, kWheelPositions> axles{};
    glm::vec3 plate{0.0f};  // the number plate's centre
    int spoilers = 0;       // variants "Spoiler0".., likewise below
    int exhausts = 0;
    int wheelStyles = 0;
};

// The model of vehicle `name` under `assets`, or nullopt when its file is missing or is not a
// vehicle model (no body or fewer than four axle marks).
std::optional<VehicleModel> readVehicleModel(const std::filesystem::path& assets,
                                             std::string_view name);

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
