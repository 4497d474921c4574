// The third-person camera: on the camera object, it glides to a spot behind and above its
// target every frame, pitched down at it, and widens its field of view with speed.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class SceneObject;

class FollowCamera : public Component {
public:
    float distance = 6.0f;     // behind the target, along its heading
    float height = 2.5f;       // above the target
    float pitchAngle = 10.0f;  // degrees, looking down
    // Field-of-view limits (degrees); the view sits between them according to speed.
    float minimumFOV = 50.0f;
    float maximumFOV = 65.0f;
    float fullFOVSpeed = 150.0f;  // km/h at which the view reaches the upper limit
    // How fast the camera closes on its spot: the share left after one second is e^-rate.
    float positionRate = 6.0f;
    float rotationRate = 8.0f;
    float fovRate = 3.0f;

    void setTarget(SceneObject* target);
    void dropTarget() { target_ = nullptr; }
    bool hasTarget() const { return static_cast<bool>(target_); }
    SceneObject* target() const { return target_.get(); }

    float fieldOfView() const { return fieldOfView_; }
    // Where the camera is heading to, for the current target pose.
    glm::vec3 desiredPosition() const;
    glm::quat desiredRotation() const;
    // Jumps to the spot at once (after a respawn, say).
    void snapToTarget();

    void lateUpdate() override;

private:
    glm::vec3 heading() const;  // the target's forward, flattened
    float targetSpeed() const;  // km/h

    Ref<SceneObject> target_;
    glm::vec3 lastHeading_{0.0f, 0.0f, 1.0f};
    float fieldOfView_ = 50.0f;
};

}  // namespace engine
