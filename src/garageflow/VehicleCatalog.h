// The fifteen vehicles of the garage flow, cheapest first: what the garage shows and sells and
// what the gameplay scene builds for the player to drive.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace game::garageflow {

struct VehicleEntry {
    const char* name;
    int price;    // cash ("TotalEarning"); vehicle 0 is free and always owned
    float speed;  // stat bars, 0 to 1
    float acceleration;
    float handling;
    float grip;
    glm::vec3 paint;  // body colour
    glm::vec3 size;   // body box: width, height, length
    int spoiler;      // the model's spoiler variant it wears, -1 for none
    int wheels;       // the model's wheel style
};

inline constexpr int kVehicleCount = 15;

inline constexpr std::array<VehicleEntry, kVehicleCount> kVehicles{{
    {"Sparrow", 0, 0.30f, 0.35f, 0.45f, 0.40f, {0.85f, 0.15f, 0.12f}, {1.8f, 0.7f, 3.9f}, -1, 0},
    {"Pebble", 1500, 0.34f, 0.40f, 0.50f, 0.42f, {0.15f, 0.55f, 0.90f}, {1.7f, 0.8f, 3.5f}, -1, 0},
    {"Comet", 3000, 0.40f, 0.42f, 0.48f, 0.46f, {0.95f, 0.80f, 0.10f}, {1.8f, 0.6f, 4.1f}, 0, 1},
    {"Bison", 4500, 0.42f, 0.50f, 0.40f, 0.55f, {0.20f, 0.22f, 0.25f}, {2.0f, 0.9f, 4.5f}, -1, 2},
    {"Falcon", 6000, 0.48f, 0.50f, 0.55f, 0.50f, {0.92f, 0.93f, 0.95f}, {1.9f, 0.7f, 4.2f}, 0, 0},
    {"Viper", 8000, 0.55f, 0.55f, 0.52f, 0.52f, {0.10f, 0.70f, 0.25f}, {1.9f, 0.6f, 4.4f}, 1, 1},
    {"Mirage", 10000, 0.58f, 0.60f, 0.58f, 0.55f, {0.55f, 0.20f, 0.75f}, {1.9f, 0.6f, 4.3f}, 0, 1},
    {"Tornado", 12500, 0.62f, 0.65f, 0.55f, 0.60f, {0.98f, 0.45f, 0.05f}, {2.0f, 0.7f, 4.6f}, 0, 0},
    {"Glacier",
     15000,
     0.66f,
     0.62f,
     0.65f,
     0.62f,
     {0.70f, 0.88f, 1.00f},
     {1.9f, 0.65f, 4.4f},
     -1,
     0},
    {"Raptor", 18000, 0.70f, 0.70f, 0.62f, 0.66f, {0.60f, 0.10f, 0.10f}, {2.0f, 0.65f, 4.6f}, 1, 2},
    {"Phantom",
     21000,
     0.75f,
     0.72f,
     0.68f,
     0.68f,
     {0.05f, 0.05f, 0.07f},
     {2.0f, 0.55f, 4.7f},
     0,
     1},
    {"Solaris",
     25000,
     0.80f,
     0.76f,
     0.70f,
     0.72f,
     {1.00f, 0.70f, 0.20f},
     {2.0f, 0.55f, 4.6f},
     1,
     1},
    {"Tempest",
     29000,
     0.85f,
     0.82f,
     0.74f,
     0.76f,
     {0.10f, 0.30f, 0.80f},
     {2.1f, 0.55f, 4.8f},
     2,
     1},
    {"Nova", 34000, 0.90f, 0.88f, 0.80f, 0.80f, {0.85f, 0.85f, 0.88f}, {2.1f, 0.5f, 4.7f}, 1, 1},
    {"Eclipse", 40000, 0.96f, 0.94f, 0.86f, 0.88f, {0.30f, 0.05f, 0.40f}, {2.1f, 0.5f, 4.9f}, 2, 1},
}};

}  // namespace game::garageflow
