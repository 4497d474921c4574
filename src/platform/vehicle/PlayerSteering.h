// Eases the player's steering before it reaches the car: the wheel follows the hands at a
// limited rate, and at speed a full lock asks for a lane change rather than a spin. Only the
// player's input goes through it; an autopilot steers the car directly.
#pragma once

namespace engine {

class PlayerSteering {
public:
    // The turn rate a full lock may ask for at speed: about a 25 m circle at 80 km/h.
    static constexpr float kMaxYawRate = 0.87f;  // rad/s
    // Full locks per second the steering moves towards the hands: out, and back to the middle.
    // Quick when slow, so a stick or the on-screen wheel still feels direct in a car park.
    static constexpr float kOutRate = 6.0f;
    static constexpr float kBackRate = 6.0f;
    static constexpr float kOutRateAtSpeed = 1.5f;  // out, from kEaseSpeed on
    static constexpr float kEaseSpeed = 80.0f;      // km/h

    // The share of the car's lock a full steer may use at `speedKmh`, for a car with that wheel
    // base whose full steer turns the wheels by `lockDegrees` now.
    static float lockShare(float speedKmh, float wheelBase, float lockDegrees);

    // One step: `wanted` is the hands' steer (-1 .. 1); the handbrake unlocks the full lock, for
    // a handbrake turn. Returns the steer for the car.
    float step(float wanted, float speedKmh, float wheelBase, float lockDegrees, bool handbrake,
               float deltaTime);
    float value() const { return value_; }
    void reset() { value_ = 0.0f; }

private:
    float value_ = 0.0f;  // the eased hands, before the speed share
    float share_ = 1.0f;
};

}  // namespace engine
