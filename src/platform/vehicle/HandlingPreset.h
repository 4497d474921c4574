// The handling presets a car can drive with, and the tuning numbers behind each one.
#pragma once

namespace engine {

enum class HandlingPreset {
    Simulator = 0,
    Racing = 1,
    SemiArcade = 2,
    Drift = 3,
    Fun = 4,
    Custom = 5
};

// Accelerations are per unit of mass, so a preset feels the same on a light car and a bus.
struct HandlingTuning {
    float engineAcceleration = 7.0f;  // m/s^2 at full throttle, through the rear wheels
    float maxSpeed = 190.0f;          // km/h; the engine stops pushing above it
    float maxReverseSpeed = 30.0f;    // km/h
    float brakeDeceleration = 10.0f;  // m/s^2 at full brake
    float engineBraking = 4.5f;       // m/s^2 with neither pedal pressed, on the ground
    float handbrakeDeceleration = 6.0f;
    float maxSteerAngle = 35.0f;         // degrees at standstill
    float highSpeedSteerFactor = 0.45f;  // share of the angle left at top speed
    float steerSpeed = 200.0f;           // degrees per second the front wheels turn
    float suspensionStiffness = 30.0f;   // per unit of mass
    float suspensionDamping = 3.0f;      // while extending
    float suspensionCompression = 4.0f;  // while compressing
    float frictionSlipFront = 2.0f;      // grip, in g the tyre holds before sliding
    float frictionSlipRear = 2.0f;
    float handbrakeGrip = 0.5f;       // rear grip share while the handbrake is on
    float rollInfluence = 0.12f;      // 1 rolls like a real car, 0 never rolls
    float downforce = 0.0015f;        // m/s^2 per (m/s)^2 of forward speed
    float centerOfMassHeight = 0.3f;  // above the car's origin

    static HandlingTuning forPreset(HandlingPreset preset);
};

inline HandlingTuning HandlingTuning::forPreset(HandlingPreset preset) {
    HandlingTuning t;
    switch (preset) {
        case HandlingPreset::Simulator:
            t = {.engineAcceleration = 5.0f,
                 .maxSpeed = 160.0f,
                 .maxReverseSpeed = 25.0f,
                 .brakeDeceleration = 9.0f,
                 .engineBraking = 3.0f,
                 .handbrakeDeceleration = 5.0f,
                 .maxSteerAngle = 32.0f,
                 .highSpeedSteerFactor = 0.35f,
                 .steerSpeed = 120.0f,
                 .suspensionStiffness = 28.0f,
                 .suspensionDamping = 2.8f,
                 .suspensionCompression = 3.6f,
                 .frictionSlipFront = 1.05f,
                 .frictionSlipRear = 1.0f,
                 .handbrakeGrip = 0.6f,
                 .rollInfluence = 0.45f,
                 .downforce = 0.0005f,
                 .centerOfMassHeight = 0.45f};
            break;
        case HandlingPreset::Racing:
            t = {.engineAcceleration = 7.5f,
                 .maxSpeed = 220.0f,
                 .maxReverseSpeed = 30.0f,
                 .brakeDeceleration = 11.0f,
                 .engineBraking = 4.5f,
                 .handbrakeDeceleration = 6.0f,
                 .maxSteerAngle = 28.0f,
                 .highSpeedSteerFactor = 0.3f,
                 .steerSpeed = 160.0f,
                 .suspensionStiffness = 40.0f,
                 .suspensionDamping = 3.5f,
                 .suspensionCompression = 4.5f,
                 .frictionSlipFront = 1.6f,
                 .frictionSlipRear = 1.5f,
                 .handbrakeGrip = 0.5f,
                 .rollInfluence = 0.2f,
                 .downforce = 0.002f,
                 .centerOfMassHeight = 0.35f};
            break;
        case HandlingPreset::SemiArcade:
            break;  // the defaults above
        case HandlingPreset::Drift:
            t = {.engineAcceleration = 7.0f,
                 .maxSpeed = 170.0f,
                 .maxReverseSpeed = 30.0f,
                 .brakeDeceleration = 9.0f,
                 .engineBraking = 4.0f,
                 .handbrakeDeceleration = 8.0f,
                 .maxSteerAngle = 42.0f,
                 .highSpeedSteerFactor = 0.6f,
                 .steerSpeed = 220.0f,
                 .suspensionStiffness = 30.0f,
                 .suspensionDamping = 2.8f,
                 .suspensionCompression = 4.0f,
                 .frictionSlipFront = 1.5f,
                 .frictionSlipRear = 0.55f,
                 .handbrakeGrip = 0.4f,
                 .rollInfluence = 0.25f,
                 .downforce = 0.0008f,
                 .centerOfMassHeight = 0.4f};
            break;
        case HandlingPreset::Fun:
            t = {.engineAcceleration = 11.0f,
                 .maxSpeed = 250.0f,
                 .maxReverseSpeed = 40.0f,
                 .brakeDeceleration = 14.0f,
                 .engineBraking = 5.0f,
                 .handbrakeDeceleration = 6.0f,
                 .maxSteerAngle = 38.0f,
                 .highSpeedSteerFactor = 0.5f,
                 .steerSpeed = 260.0f,
                 .suspensionStiffness = 35.0f,
                 .suspensionDamping = 3.2f,
                 .suspensionCompression = 4.4f,
                 .frictionSlipFront = 2.6f,
                 .frictionSlipRear = 2.4f,
                 .handbrakeGrip = 0.35f,
                 .rollInfluence = 0.05f,
                 .downforce = 0.003f,
                 .centerOfMassHeight = 0.2f};
            break;
        case HandlingPreset::Custom:
            // Starts as a slow, easy-turning car for tight manoeuvres.
            t = {.engineAcceleration = 4.0f,
                 .maxSpeed = 80.0f,
                 .maxReverseSpeed = 20.0f,
                 .brakeDeceleration = 12.0f,
                 .engineBraking = 5.0f,
                 .handbrakeDeceleration = 8.0f,
                 .maxSteerAngle = 40.0f,
                 .highSpeedSteerFactor = 0.8f,
                 .steerSpeed = 180.0f,
                 .suspensionStiffness = 26.0f,
                 .suspensionDamping = 2.5f,
                 .suspensionCompression = 3.5f,
                 .frictionSlipFront = 2.0f,
                 .frictionSlipRear = 2.0f,
                 .handbrakeGrip = 0.5f,
                 .rollInfluence = 0.1f,
                 .downforce = 0.0f,
                 .centerOfMassHeight = 0.3f};
            break;
    }
    return t;
}

}  // namespace engine
