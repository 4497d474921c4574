// A drivable car: a ray-cast vehicle with four wheels on the RigidBody of its object, driven by
// throttle, brake, steer and handbrake inputs and tuned by a handling preset.
// Wheels: 0 front-left, 1 front-right, 2 rear-left, 3 rear-right. Positive steer turns right
// (towards the car's +X: seen from above with Z ahead and X to the right, clockwise).
#pragma once

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/HandlingPreset.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace engine {

class PhysicsWorld;
class RigidBody;

struct WheelPose {
    glm::vec3 position{0.0f};                    // wheel centre, world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // includes steering and rolling
};

class CarController : public Component {
public:
    static constexpr int kWheelCount = 4;

    CarController();
    ~CarController() override;

    // Layout in the car's local frame (metres); read every step.
    float wheelBase = 2.6f;   // front axle to rear axle
    float trackWidth = 1.6f;  // left wheel centre to right wheel centre
    float wheelRadius = 0.35f;
    float suspensionRest = 0.3f;    // spring length with no load
    float connectionHeight = 0.5f;  // where the springs meet the body, above the origin

    // The car's own character on top of the preset: a stronger engine, a higher top speed,
    // quicker steering with more lock, more grip (CarStats turns a garage's bars into these).
    float powerScale = 1.0f;
    float topSpeedScale = 1.0f;
    float handlingScale = 1.0f;
    float gripScale = 1.0f;

    // Used while the preset is Custom.
    HandlingTuning customTuning = HandlingTuning::forPreset(HandlingPreset::Custom);

    // Engine sound ranges; pitch and volume move between them with revs and throttle.
    float minEngineSoundPitch = 0.75f;
    float maxEngineSoundPitch = 1.75f;
    float minEngineSoundVolume = 0.05f;
    float maxEngineSoundVolume = 0.85f;

    HandlingPreset preset() const { return preset_; }
    void setPreset(HandlingPreset preset);
    const HandlingTuning& tuning() const;

    // Inputs, applied at every physics step. Negative throttle brakes, then reverses.
    void setThrottle(float throttle);
    void setBrake(float brake);
    void setSteer(float steer);
    void setHandbrake(bool on) { handbrake_ = on; }
    // Pitch (positive lifts the nose) and roll (positive rolls right), -1 .. 1, felt only while
    // every wheel is off the ground. Only the player's hands set it.
    void setAirControl(float pitch, float roll);
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    float steer() const { return steer_; }
    bool handbrake() const { return handbrake_; }

    float speed() const;         // km/h, never negative
    float forwardSpeed() const;  // m/s along the car's heading; negative when reversing
    float steerAngle() const { return steerAngle_; }  // degrees the front wheels are turned
    float steerLock() const;  // degrees a full steer turns the wheels at the current speed
    // Touch-downs after a flight; the last one's speed into the ground (m/s).
    int landings() const { return landings_; }
    float lastLandingSpeed() const { return lastLandingSpeed_; }
    bool settlingAfterLanding() const { return settle_ > 0.0f; }
    bool wheelGrounded(int wheel) const;
    bool allWheelsGrounded() const;
    WheelPose wheelPose(int wheel) const;
    bool ready() const { return vehicle_ != nullptr; }

    float engineSoundPitch() const;
    float engineSoundVolume() const;
    // Restarts the engine sound from the car's current state (after the ranges change).
    void reinitializeSounds();
    int soundReinitializations() const { return soundReinitializations_; }

    void awake() override;
    void onDisable() override;
    void fixedUpdate() override;

private:
    RigidBody* body() const { return body_.get(); }
    glm::vec3 connectionPoint(int wheel) const;  // in the body's centre-of-mass frame
    void ensureVehicle();
    void dropVehicle();
    void applyTuning();
    void drive(float dt);
    void flyAndLand(float dt);
    float revsTarget() const;

    Ref<RigidBody> body_;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;

    HandlingPreset preset_ = HandlingPreset::Racing;
    HandlingTuning presetTuning_ = HandlingTuning::forPreset(HandlingPreset::Racing);
    HandlingPreset seenSettingsPreset_ = HandlingPreset::Racing;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    float steer_ = 0.0f;
    bool handbrake_ = false;
    float steerAngle_ = 0.0f;
    float revs_ = 0.0f;  // 0 idle .. 1 top speed
    float airPitch_ = 0.0f;
    float airRoll_ = 0.0f;
    float airTime_ = 0.0f;    // seconds with no wheel on the ground
    float fallSpeed_ = 0.0f;  // downward speed in the last airborne step
    float settle_ = 0.0f;     // seconds of landing settle left
    int landings_ = 0;
    float lastLandingSpeed_ = 0.0f;
    int soundReinitializations_ = 0;
};

}  // namespace engine
