// The third-person camera: on the camera object, it glides to a spot behind and above its
// target every frame, pitched down at it, widens its field of view with speed and more with a
// boost, comes in closer when the track or scenery stands between it and the car, and shakes
// for a moment on a crash or a hard landing.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Camera;
class SceneObject;

class FollowCamera : public Component {
public:
    float distance = 6.0f;     // behind the target, along its heading
    float height = 2.5f;       // above the target
    float pitchAngle = 10.0f;  // degrees, looking down
    // Field-of-view limits (degrees); the view sits between them according to speed.
    float minimumFOV = 55.0f;
    float maximumFOV = 65.0f;
    float fullFOVSpeed = 150.0f;  // km/h at which the view reaches the upper limit
    // How fast the camera closes on its spot: the share left after one second is e^-rate.
    float positionRate = 6.0f;
    float rotationRate = 8.0f;
    float fovRate = 3.0f;
    float boostFOV = 8.0f;  // degrees on top while a boost runs, beyond the upper limit
    // Drawn through this camera (its field of view follows); found on the object or below it
    // when not set.
    Ref<Camera> view;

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

    void setBoosting(bool on) { boosting_ = on; }
    bool boosting() const { return boosting_; }
    // A short shake that dies away; `strength` is its start size in metres. A stronger one
    // takes over a weaker one still running.
    void shake(float strength);
    bool shaking() const { return shakeLeft_ > 0.0f; }
    // Landings faster than this (m/s into the ground) shake the camera.
    static constexpr float kHardLandingSpeed = 7.0f;

    void lateUpdate() override;
    void onDisable() override;

private:
    glm::vec3 heading() const;  // the target's forward, flattened
    float targetSpeed() const;  // km/h
    glm::vec3 pivot() const;    // the point above the car the camera must see
    // `spot` pulled in towards the car, clear of anything solid that is not the car.
    glm::vec3 clearOfScenery(const glm::vec3& spot) const;
    glm::vec3 shakeOffset() const;
    void playShake(float dt);  // on top of the resting position
    void watchLandings();
    void applyFieldOfView();

    Ref<SceneObject> target_;
    glm::vec3 lastHeading_{0.0f, 0.0f, 1.0f};
    float fieldOfView_ = 55.0f;
    bool boosting_ = false;
    float shakeStrength_ = 0.0f;
    float shakeLeft_ = 0.0f;
    float shakeTime_ = 0.0f;
    glm::vec3 lastOffset_{0.0f};  // the shake added to the position last frame
    int seenLandings_ = -1;
};

}  // namespace engine
