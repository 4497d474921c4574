// The fifteen vehicles of the garage flow, cheapest first, as tools/make_garage_vehicles.py
// writes them under assets/Garage Vehicles/: what the garage shows and sells and what a level
// builds for the player to drive. The files own every number; nothing here restates them.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Log;
}

namespace game::garageflow {

// The driven car's physics, as the file gives it.
struct VehicleTuning {
    float mass = 1414.0f;
    float drag = 0.05f;
    float angularDrag = 0.3f;
    glm::vec3 colliderSize{1.9f, 1.0f, 4.4f};
    glm::vec3 colliderCenter{0.0f, 0.98f, 0.0f};
    float wheelBase = 2.7f;
    float trackWidth = 1.6f;
    float wheelRadius = 0.34f;
    float powerScale = 1.0f;
    float topSpeedScale = 1.0f;
    float handlingScale = 1.0f;
    float gripScale = 1.0f;
};

struct VehicleEntry {
    std::string name;
    int price = 0;       // cash ("TotalEarning"); vehicle 0 is free and always owned
    float speed = 0.5f;  // stat bars, 0 to 1
    float acceleration = 0.5f;
    float handling = 0.5f;
    float grip = 0.5f;
    std::string model;                  // models/vehicles/<model>.glb
    glm::vec3 paint{0.8f};              // body colour
    glm::vec3 size{1.9f, 0.65f, 4.4f};  // body box: width, height, length
    int spoiler = -1;                   // the model's spoiler variant it wears, -1 for none
    int wheels = 0;                     // the model's wheel style
    VehicleTuning tuning;
};

inline constexpr int kVehicleCount = 15;

class VehicleCatalog {
public:
    static constexpr std::string_view kFolder = "Garage Vehicles";

    // "Garage Vehicles/Vehicle<index + 1>.json" under the assets folder.
    static std::filesystem::path fileOf(const std::filesystem::path& assetDirectory, int index);
    // One vehicle file; nothing (and `error` says why) when it is not JSON or lacks a field.
    static std::optional<VehicleEntry> parse(std::string_view json, std::string& error);
    // All fifteen. A missing or bad file is logged and its slot takes the nearest vehicle
    // before it that did load (after it, for the first), so every slot is on sale at no more
    // than what it copies and drives; with no file at all, a plain neutral car.
    static VehicleCatalog read(const std::filesystem::path& assetDirectory, engine::Log& log);

    // index is clamped into 0..kVehicleCount-1.
    const VehicleEntry& operator[](int index) const;
    bool loaded(int index) const;

private:
    std::array<VehicleEntry, kVehicleCount> entries_{};
    std::array<bool, kVehicleCount> loaded_{};
};

}  // namespace game::garageflow
