#include "platform/vehicle/CarController.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/ControllerSettings.h"

namespace engine {
namespace {

using bullet::toBt;
using bullet::toGlm;

constexpr float kMsToKmh = 3.6f;
constexpr float kGravity = 9.81f;
constexpr float kCoastDeceleration = 0.4f;     // rolling resistance over the top speed
constexpr float kDirectionChangeSpeed = 0.5f;  // m/s below which a pedal may reverse
constexpr float kReverseShare = 0.6f;
constexpr float kEngineBrakeFadeSpeed = 3.0f;  // m/s
constexpr float kRevsPerSecond = 4.0f;
constexpr float kHandbrakeTurnSpeed = 3.0f;  // m/s
constexpr float kHandbrakeYawRate = 1.6f;    // rad/s
constexpr float kHandbrakeYawPush = 5.0f;    // rad/s^2
// Air control: a little turn from the hands, never a spin.
constexpr float kAirTurnRate = 1.2f;  // rad/s^2 at full input
constexpr float kAirTurnMax = 0.7f;   // rad/s the hands can add about either axis
// A flight shorter than this is a bump, not a landing.
constexpr float kMinFlight = 0.15f;
// After a touch-down the springs would throw the car back up: for a moment they are damped
// critically, so they only settle, and the body's pitch and roll die down.
constexpr float kSettleTime = 0.6f;
constexpr float kSettleSpin = 0.85f;  // share of pitch and roll rate kept per step

// The stock ray caster stops at trigger volumes and reads them as no ground, so a pad under the
// wheels drops the car. This one sees only solids, and never the car itself.
class GroundRaycaster : public btVehicleRaycaster {
public:
    GroundRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        Ray ray(from, to, chassis_);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        const btRigidBody* ground = btRigidBody::upcast(ray.m_collisionObject);
        if (!ground) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btRigidBody*>(ground);
    }

private:
    struct Ray : btCollisionWorld::ClosestRayResultCallback {
        Ray(const btVector3& from, const btVector3& to, const btCollisionObject& self)
            : ClosestRayResultCallback(from, to), chassis(&self) {
            // Exact short rays; the default sub-simplex cast drifts on large boxes.
            m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object != chassis && object->hasContactResponse();
        }
        const btCollisionObject* chassis;
    };

    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

bool isFront(int wheel) {
    return wheel < 2;
}
bool isRear(int wheel) {
    return wheel >= 2;
}

}  // namespace

CarController::CarController() = default;

CarController::~CarController() {
    dropVehicle();
}

const HandlingTuning& CarController::tuning() const {
    return preset_ == HandlingPreset::Custom ? customTuning : presetTuning_;
}

void CarController::setPreset(HandlingPreset preset) {
    preset_ = preset;
    presetTuning_ = HandlingTuning::forPreset(preset);
}

void CarController::setThrottle(float throttle) {
    throttle_ = std::clamp(throttle, -1.0f, 1.0f);
}

void CarController::setBrake(float brake) {
    brake_ = std::clamp(brake, 0.0f, 1.0f);
}

void CarController::setSteer(float steer) {
    steer_ = std::clamp(steer, -1.0f, 1.0f);
}

void CarController::setAirControl(float pitch, float roll) {
    airPitch_ = std::clamp(pitch, -1.0f, 1.0f);
    airRoll_ = std::clamp(roll, -1.0f, 1.0f);
}

void CarController::awake() {
    // A new car drives with the shared preset; later changes to it are followed too.
    seenSettingsPreset_ = ControllerSettings::Instance().behaviorPreset();
    setPreset(seenSettingsPreset_);
    body_ = object().get<RigidBody>();
}

void CarController::onDisable() {
    dropVehicle();
}

float CarController::forwardSpeed() const {
    const RigidBody* rb = body();
    if (!rb) return 0.0f;
    return glm::dot(rb->velocity(), object().transform().forward());
}

float CarController::speed() const {
    const RigidBody* rb = body();
    return rb ? glm::length(rb->velocity()) * kMsToKmh : 0.0f;
}

bool CarController::wheelGrounded(int wheel) const {
    if (!vehicle_ || wheel < 0 || wheel >= kWheelCount) return false;
    return vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

bool CarController::allWheelsGrounded() const {
    for (int i = 0; i < kWheelCount; ++i) {
        if (!wheelGrounded(i)) return false;
    }
    return true;
}

WheelPose CarController::wheelPose(int wheel) const {
    wheel = std::clamp(wheel, 0, kWheelCount - 1);
    if (!vehicle_) {
        const Transform& t = object().transform();
        const glm::vec3 local = connectionPoint(wheel) +
                                (body() ? body()->centerOfMass() : glm::vec3(0.0f)) -
                                glm::vec3(0.0f, suspensionRest, 0.0f);
        return {t.transformPoint(local), t.rotation()};
    }
    // Bullet's wheel update also clears the wheel's ground contact until the next step; a look
    // at the pose must not change what the car's rules read.
    btWheelInfo& info = vehicle_->getWheelInfo(wheel);
    const btWheelInfo::RaycastInfo contact = info.m_raycastInfo;
    vehicle_->updateWheelTransform(wheel, false);
    const btTransform& w = vehicle_->getWheelTransformWS(wheel);
    const WheelPose pose{toGlm(w.getOrigin()), glm::normalize(toGlm(w.getRotation()))};
    info.m_raycastInfo = contact;
    return pose;
}

glm::vec3 CarController::connectionPoint(int wheel) const {
    const float x = (wheel % 2 == 0 ? -0.5f : 0.5f) * trackWidth;
    const float z = (isFront(wheel) ? 0.5f : -0.5f) * wheelBase;
    const glm::vec3 com = body() ? body()->centerOfMass() : glm::vec3(0.0f);
    return glm::vec3(x, connectionHeight, z) - com;
}

void CarController::ensureVehicle() {
    if (!body_) {
        body_ = object().get<RigidBody>();
        if (!body_) return;
    }
    RigidBody& rb = *body_;
    if (vehicle_ && world_ && world_->actionAttached(*vehicle_)) return;
    dropVehicle();
    world_ = scene().findSystem<PhysicsWorld>();
    if (!world_ || !rb.inWorld()) return;

    btRigidBody& chassis = rb.bulletBody();
    chassis.setActivationState(DISABLE_DEACTIVATION);
    raycaster_ = std::make_unique<GroundRaycaster>(world_->bullet(), chassis);
    btRaycastVehicle::btVehicleTuning wheelTuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(wheelTuning, &chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);  // X right, Y up, Z forward
    for (int i = 0; i < kWheelCount; ++i) {
        vehicle_->addWheel(toBt(connectionPoint(i)), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           suspensionRest, wheelRadius, wheelTuning, isFront(i));
    }
    world_->attachAction(*vehicle_, rb);
}

void CarController::dropVehicle() {
    if (vehicle_ && world_) world_->detachAction(*vehicle_);
    vehicle_.reset();
    raycaster_.reset();
    world_ = nullptr;
}

void CarController::applyTuning() {
    const HandlingTuning& t = tuning();
    body_->setCenterOfMass({0.0f, t.centerOfMassHeight, 0.0f});
    // Bullet's suspension force is per unit of mass; the cap stops hard landings bottoming
    // out the springs.
    const float maxSpringForce = body_->mass() * kGravity * 8.0f;
    for (int i = 0; i < kWheelCount; ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        w.m_chassisConnectionPointCS = toBt(connectionPoint(i));
        w.m_suspensionRestLength1 = suspensionRest;
        w.m_maxSuspensionTravelCm = suspensionRest * 100.0f;
        w.m_wheelsRadius = wheelRadius;
        w.m_suspensionStiffness = t.suspensionStiffness;
        // Critical damping is 2 sqrt(stiffness) for springs per unit of mass.
        const float settled = settle_ > 0.0f ? 2.0f * std::sqrt(t.suspensionStiffness) : 0.0f;
        w.m_wheelsDampingRelaxation = std::max(t.suspensionDamping, settled);
        w.m_wheelsDampingCompression = std::max(t.suspensionCompression, settled);
        w.m_maxSuspensionForce = maxSpringForce;
        w.m_rollInfluence = t.rollInfluence;
        float grip = (isFront(i) ? t.frictionSlipFront : t.frictionSlipRear) * gripScale;
        if (handbrake_ && isRear(i)) grip *= t.handbrakeGrip;
        w.m_frictionSlip = grip;
    }
}

void CarController::fixedUpdate() {
    const HandlingPreset shared = ControllerSettings::Instance().behaviorPreset();
    if (shared != seenSettingsPreset_) {
        seenSettingsPreset_ = shared;
        setPreset(shared);
    }
    ensureVehicle();
    if (!vehicle_) return;
    applyTuning();
    drive(time().fixedDeltaTime());
    flyAndLand(time().fixedDeltaTime());
}

float CarController::steerLock() const {
    const HandlingTuning& t = tuning();
    const float topSpeed = t.maxSpeed * topSpeedScale;
    const float speedShare = std::clamp(speed() / std::max(topSpeed, 1.0f), 0.0f, 1.0f);
    return t.maxSteerAngle * handlingScale * (1.0f + (t.highSpeedSteerFactor - 1.0f) * speedShare);
}

void CarController::drive(float dt) {
    const HandlingTuning& t = tuning();
    RigidBody& rb = *body_;
    const float mass = rb.mass();
    const float v = forwardSpeed();
    const float kmh = speed();
    const float topSpeed = t.maxSpeed * topSpeedScale;
    const float power = t.engineAcceleration * powerScale;

    // Less lock at speed, and the wheels turn at a limited rate.
    const float lock = steerLock();
    const float turn = t.steerSpeed * handlingScale * dt;
    steerAngle_ += std::clamp(steer_ * lock - steerAngle_, -turn, turn);
    for (int i = 0; i < kWheelCount; ++i)
        vehicle_->setSteeringValue(isFront(i) ? glm::radians(steerAngle_) : 0.0f, i);

    float engine = 0.0f;                           // m/s^2
    float braking = brake_ * t.brakeDeceleration;  // m/s^2
    if (throttle_ > 0.0f) {
        if (v < -kDirectionChangeSpeed) {
            braking = std::max(braking, throttle_ * t.brakeDeceleration);
        } else if (kmh < topSpeed) {
            engine = throttle_ * power;
        }
    } else if (throttle_ < 0.0f) {
        if (v > kDirectionChangeSpeed) {
            braking = std::max(braking, -throttle_ * t.brakeDeceleration);
        } else if (kmh < t.maxReverseSpeed) {
            engine = throttle_ * power * kReverseShare;
        }
    }
    if (braking > 0.0f) engine = 0.0f;
    // Off the gas the engine holds the car back, so letting go slows it to a stop. It fades
    // near standstill, where it would hold the car like a parking brake against a shove.
    if (throttle_ == 0.0f && braking == 0.0f) {
        const float fade = std::min(1.0f, std::abs(v) / kEngineBrakeFadeSpeed);
        braking = std::max(kCoastDeceleration, t.engineBraking * fade);
    }
    if (engine == 0.0f && braking == 0.0f) braking = kCoastDeceleration;

    // Bullet's brake is the most impulse a wheel may take per step.
    const float wheelBrake = mass * braking * dt / kWheelCount;
    const float wheelHandbrake = mass * t.handbrakeDeceleration * dt / 2.0f;
    for (int i = 0; i < kWheelCount; ++i) {
        const bool locked = handbrake_ && isRear(i);
        vehicle_->applyEngineForce(isRear(i) && !locked ? mass * engine / 2.0f : 0.0f, i);
        vehicle_->setBrake(locked ? std::max(wheelBrake, wheelHandbrake) : wheelBrake, i);
    }

    // A handbrake turn swings the tail round even on a long, heavy car whose rear tyres would
    // hold on: the steering's side gets a push of yaw, up to a turn rate.
    if (handbrake_ && steer_ != 0.0f && std::abs(v) > kHandbrakeTurnSpeed && allWheelsGrounded()) {
        const glm::vec3 up = object().transform().up();
        const glm::vec3 spin = rb.angularVelocity();
        const float yaw = glm::dot(spin, up);  // positive turns right
        const float wanted = steer_ * (v > 0.0f ? 1.0f : -1.0f) * kHandbrakeYawRate;
        const float step = kHandbrakeYawPush * dt;
        const float next = yaw + std::clamp(wanted - yaw, -step, step);
        if (std::abs(next) > std::abs(yaw) || (next > 0.0f) != (yaw > 0.0f))
            rb.setAngularVelocity(spin + up * (next - yaw));
    }

    if (t.downforce > 0.0f && allWheelsGrounded()) {
        rb.addForce(-object().transform().up() * (t.downforce * v * v), ForceMode::Acceleration);
    }

    revs_ += (revsTarget() - revs_) * std::min(1.0f, kRevsPerSecond * dt);
}

void CarController::flyAndLand(float dt) {
    RigidBody& rb = *body_;
    const Transform& pose = object().transform();
    bool anyGrounded = false;
    for (int i = 0; i < kWheelCount; ++i)
        anyGrounded = anyGrounded || wheelGrounded(i);

    if (!anyGrounded) {
        airTime_ += dt;
        fallSpeed_ = std::max(0.0f, -rb.velocity().y);
        settle_ = 0.0f;
        // The hands add a little pitch and roll, up to a cap, about the car's own axes.
        glm::vec3 spin = rb.angularVelocity();
        const auto turnAbout = [&](const glm::vec3& axis, float input) {
            const float now = glm::dot(spin, axis);
            const float cap = input > 0.0f ? kAirTurnMax : -kAirTurnMax;
            if (input == 0.0f || now * cap >= kAirTurnMax * kAirTurnMax) return;
            const float pushed = now + input * kAirTurnRate * dt;
            const float wanted = input > 0.0f ? std::min(pushed, cap) : std::max(pushed, cap);
            spin += axis * (wanted - now);
        };
        // Nose up is a turn about the car's left axis (-X), a right roll about -Z.
        turnAbout(-pose.right(), airPitch_);
        turnAbout(-pose.forward(), airRoll_);
        rb.setAngularVelocity(spin);
        return;
    }
    if (airTime_ >= kMinFlight) {
        ++landings_;
        lastLandingSpeed_ = fallSpeed_;
        settle_ = kSettleTime;
    }
    airTime_ = 0.0f;
    if (settle_ <= 0.0f) return;
    settle_ -= dt;
    const glm::vec3 up = pose.up();
    const glm::vec3 w = rb.angularVelocity();
    const float yaw = glm::dot(w, up);
    rb.setAngularVelocity(up * yaw + (w - up * yaw) * kSettleSpin);
}

float CarController::revsTarget() const {
    const float top = std::max(tuning().maxSpeed * topSpeedScale, 1.0f);
    const float share = std::clamp(speed() / top, 0.0f, 1.0f);
    return std::clamp(0.8f * share + 0.2f * std::abs(throttle_), 0.0f, 1.0f);
}

float CarController::engineSoundPitch() const {
    return minEngineSoundPitch + (maxEngineSoundPitch - minEngineSoundPitch) * revs_;
}

float CarController::engineSoundVolume() const {
    const float load = std::clamp(0.4f * revs_ + 0.6f * std::abs(throttle_), 0.0f, 1.0f);
    return minEngineSoundVolume + (maxEngineSoundVolume - minEngineSoundVolume) * load;
}

void CarController::reinitializeSounds() {
    revs_ = revsTarget();
    ++soundReinitializations_;
}

}  // namespace engine
