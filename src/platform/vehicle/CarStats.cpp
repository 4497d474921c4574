/*
 * Turns a car's garage bars into scales on its handling, and derives the bars themselves from a
 * car's number.
 */
#include "platform/vehicle/CarStats.h"

#include <algorithm>

#include "platform/vehicle/CarController.h"

namespace engine {
namespace {

// Keeps a bar outside 0 to 1 from pushing a scale past its range: an acceleration of 1.5 still
// gives a power scale of 1.7.
float bar(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

CarFeel feelOf(const CarStats& stats) {
    // An empty bar is a gentle car, a full one a fast one; no bar makes a car undrivable.
    return {.powerScale = 0.9f + 0.8f * bar(stats.acceleration),
            .topSpeedScale = 0.85f + 0.4f * bar(stats.speed),
            .handlingScale = 0.85f + 0.3f * bar(stats.handling),
            .gripScale = 0.9f + 0.25f * bar(stats.grip),
            .nitroScale = 0.75f + 0.5f * bar(stats.nitro)};
}

CarFeel applyStats(CarController& car, const CarStats& stats) {
    const CarFeel feel = feelOf(stats);
    car.powerScale = feel.powerScale;
    car.topSpeedScale = feel.topSpeedScale;
    car.handlingScale = feel.handlingScale;
    car.gripScale = feel.gripScale;
    return feel;
}

CarStats mainCarStats(int number) {
    // Numbers outside 1 to 10 get the level of the nearest end.
    const float level = std::clamp(static_cast<float>(number) / 10.0f, 0.1f, 1.0f);
    // The remainder sets the bars apart: car 5 has level 0.5 and so a base of 0.6, which gives
    // speed 0.44, acceleration 0.6 and handling 0.52.
    const auto value = [&](int i) {
        return std::clamp(0.25f + 0.7f * level - 0.08f * static_cast<float>((number + i) % 3),
                          0.15f, 1.0f);
    };
    const float handling = value(2);
    return {.speed = value(0),
            .acceleration = value(1),
            .handling = handling,
            .grip = handling,
            .nitro = value(3)};
}

}  // namespace engine
