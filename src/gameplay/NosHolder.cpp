#include "gameplay/NosHolder.h"

#include <glm/glm.hpp>

#include "gameplay/GameManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/FollowCamera.h"

namespace game {

void NosHolder::awake() {
    m_rigidbody = object().get<engine::RigidBody>();
    carController = object().get<engine::CarController>();
    if (GameManager::instance) mainCam = GameManager::instance->mainCamera;
}

void NosHolder::fixedUpdate() {
    // The boost widens the follow camera's upper field-of-view limit, not the view itself.
    engine::FollowCamera* camera = mainCam ? mainCam->get<engine::FollowCamera>() : nullptr;
    const float fovStep = CameraFovSpeed * time().deltaTime();
    if (camera) camera->setBoosting(IsNosRun);

    if (IsNosRun) {
        if (m_rigidbody && glm::length(m_rigidbody->velocity()) < maxVelocity)
            m_rigidbody->addRelativeForce({0.0f, 0.0f, value}, engine::ForceMode::Acceleration);
        if (camera && camera->maximumFOV < MaxFOV) camera->maximumFOV += fovStep;
    } else if (camera) {
        if (camera->maximumFOV > minFOV)
            camera->maximumFOV -= fovStep;
        else if (camera->maximumFOV < minFOV)
            camera->maximumFOV = minFOV;
    }

    if (IsNosRun && carController && !carController->wheelGrounded(0)) {
        if (GameManager::instance) GameManager::instance->NosUp();
        IsNosRun = false;
    }
    updateFlame();
}

// The flame comes out of the car's nitro pipe, or just behind it: tongues that ride along with
// the car, so they stay a short hot jet at any speed, and a soft glow round the pipe. The
// tongues burn out for a moment after the boost ends.
void NosHolder::updateFlame() {
    if (!nitroFlame && IsNosRun) {
        engine::SceneObject& flame = scene().create("nitroFlame", &object());
        glm::vec3 at{0.0f, 0.6f, -2.3f};
        if (const engine::SceneObject* pipe = object().transform().find("nitro"))
            at = pipe->transform().localPosition();
        flame.transform().setLocalPosition(at);
        nitroFlame = flame.add<engine::ParticleSystem>(engine::ParticlePreset::NitroFlame);
        nitroFlame->followsObject = true;
        engine::SceneObject& glow = scene().create("nitroGlow", &flame);
        nitroGlow = glow.add<engine::ParticleSystem>(engine::ParticlePreset::NitroGlow, 2u);
        nitroGlow->followsObject = true;
    }
    if (nitroFlame) nitroFlame->emitting = IsNosRun;
    if (nitroGlow) nitroGlow->emitting = IsNosRun;
}

}  // namespace game
