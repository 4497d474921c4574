// Building blocks of the hurdle spinners: which own axis, how the amount meets time, and the
// small templates the named spinner classes are cut from.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Hundredths.h"

namespace game {

// Level data stores this as a number, so the values are fixed.
enum class Axis : int { X = 0, Y = 1, Z = 2 };

enum class Rate {
    PerFrame,           // once per rendered frame, unscaled: keeps going while paused
    PerSecond,          // times the frame's game time
    PerFrameTimeScale,  // times the time scale only, so it still depends on the frame rate
};

// Turns the component's object about its own `axis` by `amount` degrees scaled by `rate`;
// an axis outside X, Y and Z leaves it alone.
void spin(engine::Component& self, Axis axis, float amount, Rate rate);

using engine::kHundredths;  // amounts are template arguments in whole hundredths

// A fixed number of degrees per frame.
template <class Self, Axis A, int DegreesHundredths>
class FixedSpinner : public engine::Behaviour<Self> {
public:
    void update() override { spin(*this, A, kHundredths<DegreesHundredths>, Rate::PerFrame); }
};

// Turns by `Factor` x `speed`; the speed comes from the level unless the hurdle has a default.
template <class Self, Axis A, Rate R, int FactorHundredths, int DefaultSpeedHundredths = 0>
class SpeedSpinner : public engine::Behaviour<Self> {
public:
    float speed = kHundredths<DefaultSpeedHundredths>;

    void update() override { spin(*this, A, kHundredths<FactorHundredths> * speed, R); }
};

// Degrees per second as a whole number from the level.
template <class Self, Axis A>
class RotationValueSpinner : public engine::Behaviour<Self> {
public:
    std::int32_t rotationValue = 0;

    void update() override { spin(*this, A, static_cast<float>(rotationValue), Rate::PerSecond); }
};

}  // namespace game
