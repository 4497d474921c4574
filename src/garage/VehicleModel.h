// What the scenes need to know of a vehicle's model file (assets/models/vehicles/<name>.glb):
// the parts it offers and where its wheels and number plate go, read from its node names and
// marks without loading its meshes.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace game {

inline constexpr int kWheelPositions = 4;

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

}  // namespace game
