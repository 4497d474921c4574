// A test track: tiled ground (float Bullet wants boxes under 100 m) and a car builder.
#pragma once

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ControllerSettings.h"
#include "support/RuntimeFixture.h"

namespace vehicle_test {

// Ground with its top face at y = 0, `tiles` x `tiles` boxes of 80 m around the origin.
inline void ground(engine::Scene& scene, int tiles = 7) {
    const float side = 80.0f;
    for (int i = 0; i < tiles; ++i) {
        for (int j = 0; j < tiles; ++j) {
            engine::SceneObject& o = scene.create("Ground");
            o.setTag("Ground");
            // Centres the grid on the origin: with 7 tiles, index 0 lands at -240 and index 6 at
            // 240, so the ground spans -280 to 280.
            const float x = (static_cast<float>(i) - static_cast<float>(tiles - 1) / 2) * side;
            const float z = (static_cast<float>(j) - static_cast<float>(tiles - 1) / 2) * side;
            o.transform().setPosition({x, -0.5f, z});
            o.add<engine::BoxCollider>().size = {side, 1.0f, side};
        }
    }
}

// Wheels hold the car up: the shell spans y 0.5 to 1.0 above the origin and should not touch the
// ground. The preset is set on the car itself, so it overrides the shared one.
inline engine::CarController& car(engine::Scene& scene, const glm::vec3& at,
                                  engine::HandlingPreset preset, const std::string& name = "Car") {
    engine::SceneObject& o = scene.create(name);
    o.setTag("Player");
    o.transform().setPosition(at);
    auto& body = o.add<engine::RigidBody>();
    body.setMass(1200.0f);
    body.setDrag(0.02f);
    body.setAngularDrag(0.3f);
    auto& shell = o.add<engine::BoxCollider>();
    shell.size = {1.8f, 0.5f, 4.0f};
    shell.center = {0.0f, 0.75f, 0.0f};
    auto& controller = o.add<engine::CarController>();
    controller.setPreset(preset);
    return controller;
}

// Degrees, positive towards +X (a right turn).
inline float headingOf(const engine::SceneObject& o) {
    const glm::vec3 f = o.transform().forward();
    // Swapping the usual argument order measures from +Z: facing +Z gives 0, +X gives 90.
    return glm::degrees(std::atan2(f.x, f.z));
}

// The settings are one shared instance, so they are reset before and after each test to keep a
// preset from leaking between tests.
class CarFixture : public testing_support::RuntimeFixture {
protected:
    CarFixture() { engine::ControllerSettings::Instance().reset(); }
    ~CarFixture() override { engine::ControllerSettings::Instance().reset(); }
    engine::PhysicsWorld& world() { return scene().system<engine::PhysicsWorld>(); }
    void steps(int count) {
        // Counts physics steps, not frames, since the two need not match.
        const auto target = world().stepCount() + count;
        while (world().stepCount() < target)
            frames(1);
    }
    // Rounds to the nearest step, because a float division may land just below a whole number: 0.3
    // s has to give 15 steps, not 14.
    void seconds(float s) { steps(static_cast<int>(std::lround(s / 0.02f))); }
};

}  // namespace vehicle_test
