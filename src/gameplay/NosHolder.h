// The nitro boost on the player's car: pushes while the boost runs and the car is slower than
// maxVelocity, widens the follow camera's view, and cuts out when the car leaves the ground.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"

namespace game {

class NosHolder : public engine::Behaviour<NosHolder> {
public:
    static constexpr float kPush = 40.0f;
    float value = kPush;        // forward acceleration while boosting
    float maxVelocity = 50.0f;  // no push at or above this speed (length of the velocity)
    float CameraFovSpeed = 20.0f;
    float minFOV = 65.0f;
    float MaxFOV = 80.0f;
    bool IsNosRun = false;
    bool IsNosCollected = false;
    engine::Ref<engine::RigidBody> m_rigidbody;
    engine::Ref<engine::CarController> carController;
    engine::Ref<engine::SceneObject> mainCam;
    engine::Ref<engine::ParticleSystem> nitroFlame;  // made on the first boost
    engine::Ref<engine::ParticleSystem> nitroGlow;

    void awake() override;
    void fixedUpdate() override;

private:
    void updateFlame();
};

}  // namespace game
