// The on-screen steering wheel: a finger dragged sideways turns it, up to a lock either way;
// let go, it springs back to the middle.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class SteeringWheel {
public:
    static constexpr float kMaxAngle = 450.0f;       // degrees either way at full lock
    static constexpr float kDegreesPerPixel = 1.5f;  // per canvas pixel of sideways drag
    static constexpr float kReturnSpeed = 1080.0f;   // degrees per second back to the middle

    // Turns the wheel by a drag movement (canvas pixels, +x right) and holds it there.
    void drag(glm::vec2 canvasDelta);
    void letGo() { held_ = false; }
    // Springs back towards the middle while nobody holds it.
    void step(float deltaTime);
    void reset();

    bool held() const { return held_; }
    float angle() const { return angle_; }  // degrees, positive turned right (clockwise)
    float steer() const { return angle_ / kMaxAngle; }  // -1 .. 1

private:
    float angle_ = 0.0f;
    bool held_ = false;
};

}  // namespace engine
