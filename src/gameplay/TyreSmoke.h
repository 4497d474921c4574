// Grey smoke from the rear tyres of the player's car while they lose grip: a hard slide, a hard
// stop at speed, the handbrake at speed, or wheels spun from a standstill. Never while the car
// just drives on.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace game {

// What the rear tyres are doing this frame, in metres per second and inputs of -1..1.
struct TyreGrip {
    float forwardSpeed = 0.0f;  // along the car's heading, negative reversing
    float sideSpeed = 0.0f;     // across it
    float throttle = 0.0f;      // negative brakes while rolling forward
    float brake = 0.0f;
    bool handbrake = false;
    bool grounded = false;  // both rear wheels on the road
};

class TyreSmoke : public engine::Component {
public:
    static constexpr float kSlideSpeed = 4.0f;
    static constexpr float kBrakingSpeed = 8.0f;
    static constexpr float kSpinSpeed = 3.0f;

    static bool smokes(const TyreGrip& grip);

    // One per rear wheel; made when the component starts.
    std::array<engine::Ref<engine::ParticleSystem>, 2> puffs;

    void start() override;
    void update() override;
    void onDestroy() override;
};

}  // namespace game
