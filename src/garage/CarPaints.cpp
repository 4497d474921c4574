#include "garage/CarPaints.h"

#include <array>

#include "garage/store.h"

namespace game {
namespace {

constexpr std::array<glm::vec3, store::kCarCount> kFactoryPaints{{
    {0.82f, 0.12f, 0.10f},  // Rookie
    {0.10f, 0.35f, 0.80f},  // Hatch
    {0.95f, 0.78f, 0.08f},  // Roadster
    {0.15f, 0.15f, 0.17f},  // Muscle
    {0.92f, 0.93f, 0.95f},  // Rally
    {0.45f, 0.08f, 0.45f},  // Coupe
    {0.98f, 0.45f, 0.05f},  // Drifter
    {0.05f, 0.45f, 0.30f},  // Interceptor
    {0.70f, 0.72f, 0.75f},  // Hyper
    {0.02f, 0.02f, 0.30f},  // Skyline X
}};

constexpr std::array<glm::vec4, store::kColourCount - 1> kShopPaints{{
    {1.00f, 0.00f, 0.00f, 1.0f},  // signal red
    {0.00f, 0.60f, 1.00f, 1.0f},  // sky blue
    {0.10f, 0.80f, 0.20f, 1.0f},  // lime
    {1.00f, 0.90f, 0.00f, 1.0f},  // lemon
    {1.00f, 0.50f, 0.70f, 1.0f},  // pink
    {0.55f, 0.25f, 0.85f, 1.0f},  // violet
    {0.00f, 0.00f, 0.00f, 1.0f},  // jet black
    {1.00f, 1.00f, 1.00f, 1.0f},  // snow white
    {0.60f, 0.40f, 0.20f, 1.0f},  // bronze
    {0.00f, 0.80f, 0.80f, 1.0f},  // teal
    {0.50f, 0.50f, 0.50f, 1.0f},  // gunmetal
    {0.85f, 0.65f, 0.13f, 1.0f},  // gold
    {0.40f, 0.00f, 0.00f, 1.0f},  // maroon
    {0.70f, 0.90f, 1.00f, 0.8f},  // ice, a little see-through
}};

}  // namespace

std::vector<glm::vec4> carPaints(int carIndex) {
    if (carIndex < 0 || carIndex >= store::kCarCount) return {};
    std::vector<glm::vec4> paints{glm::vec4(kFactoryPaints[carIndex], 1.0f)};
    paints.insert(paints.end(), kShopPaints.begin(), kShopPaints.end());
    return paints;
}

glm::vec4 carPaint(int carIndex, int colour) {
    const std::vector<glm::vec4> paints = carPaints(carIndex);
    if (paints.empty()) return glm::vec4(1.0f);
    if (colour < 0 || colour >= static_cast<int>(paints.size())) return paints[0];
    return paints[colour];
}

}  // namespace game
