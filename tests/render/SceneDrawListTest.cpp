// What the 3D pass is given to draw: shown meshes split by blending, and car wheels placed by
// the car's suspension and steering.
#include <cmath>

#include <glm/gtc/constants.hpp>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/SceneDrawList.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarScene.h"

namespace {

using testing_support::RuntimeFixture;

engine::MeshRenderer& mesh(engine::Scene& scene, const char* name, float alpha = 1.0f,
                           engine::SceneObject* parent = nullptr) {
    auto& renderer = scene.create(name, parent).add<engine::MeshRenderer>();
    renderer.alpha = alpha;
    return renderer;
}

class DrawListTest : public RuntimeFixture {};

TEST_F(DrawListTest, ShownMeshesSplitIntoOpaqueAndBlended) {
    mesh(scene(), "road");
    mesh(scene(), "glass", 0.5f);
    mesh(scene(), "ghost", 0.0f);  // nothing to see
    mesh(scene(), "hidden").object().setActive(false);
    mesh(scene(), "off").setEnabled(false);
    auto& parent = scene().create("group");
    mesh(scene(), "child", 1.0f, &parent).object().transform().setLocalPosition({0, 3, 0});
    parent.transform().setPosition({10, 0, 0});
    auto& line = scene().create("rope").add<engine::LineRenderer>();
    line.positions = {{0, 0, 0}, {0, 1, 0}};

    engine::gl::SceneDrawList list;
    list.gather(*runtime);
    ASSERT_EQ(list.opaque.size(), 2u);
    ASSERT_EQ(list.transparent.size(), 1u);
    EXPECT_FLOAT_EQ(list.transparent[0].color.a, 0.5f);
    ASSERT_EQ(list.lines.size(), 1u);
    // Children draw where their parents put them.
    const glm::vec3 child(list.opaque[1].model[3]);
    EXPECT_NEAR(glm::distance(child, glm::vec3(10, 3, 0)), 0.0f, 1e-5f);
    EXPECT_FALSE(list.opaque[0].shiny);

    // Only big plain surfaces get the grain.
    EXPECT_FALSE(list.opaque[0].detailed);
    auto& deck = mesh(scene(), "deck");
    deck.object().transform().setLocalScale({10, 0.5f, 40});
    auto& painted = mesh(scene(), "painted");
    painted.object().transform().setLocalScale({10, 0.5f, 40});
    painted.texture = "wood";
    list.gather(*runtime);
    ASSERT_EQ(list.opaque.size(), 4u);
    EXPECT_TRUE(list.opaque[2].detailed);
    EXPECT_FALSE(list.opaque[3].detailed);
    deck.object().destroy();
    painted.object().destroy();
    frames(1);

    // A text on a shape is printed on it.
    auto& plate = mesh(scene(), "nameplate_text[0]");
    auto& label = plate.object().add<engine::Text>();
    label.text = "Rider";
    list.gather(*runtime);
    ASSERT_EQ(list.opaque.size(), 3u);
    EXPECT_FALSE(list.opaque[1].numberPlate);
    ASSERT_TRUE(list.opaque[2].numberPlate);
    ASSERT_NE(list.opaque[2].plateText, nullptr);
    EXPECT_EQ(*list.opaque[2].plateText, "Rider");
    plate.object().destroy();
    frames(1);

    // A second frame starts from an empty list.
    parent.setActive(false);
    list.gather(*runtime);
    EXPECT_EQ(list.opaque.size(), 1u);
}

class CarWheelTest : public vehicle_test::CarFixture {
protected:
    engine::SceneObject& wheel(engine::CarController& car, int index) {
        const engine::WheelPose rest = car.wheelPose(index);
        auto& visual = scene().create("Wheel" + std::to_string(index), &car.object());
        visual.transform().setPosition(rest.position);
        // Cylinders stand on Y; car templates lay them on their side.
        visual.transform().setLocalEulerAngles({0, 0, 90});
        visual.transform().setLocalScale({0.68f, 0.25f, 0.68f});
        visual.add<engine::MeshRenderer>().shape = "cylinder";
        return visual;
    }
};

// The wheel's axle: where the cylinder's own axis points once drawn.
glm::vec3 axleOf(const glm::mat4& model) {
    return glm::normalize(glm::vec3(model * glm::vec4(0, 1, 0, 0)));
}

// The angle a wheel visual has rolled, read back from its matrix: the cylinder's side, which
// the template turned to point up, turns forward as the wheel rolls.
float rollOf(const glm::mat4& model, const engine::SceneObject& car) {
    const glm::vec3 side = glm::inverse(car.transform().rotation()) *
                           glm::normalize(glm::vec3(model * glm::vec4(1, 0, 0, 0)));
    return std::atan2(side.z, side.y);
}

float wrapped(float radians) {
    return std::remainder(radians, glm::two_pi<float>());
}

TEST_F(CarWheelTest, FrontWheelsSteerAndAllRollWithTheCar) {
    vehicle_test::ground(scene(), 3);
    auto& car = vehicle_test::car(scene(), {0, 1.0f, 0}, engine::HandlingPreset::SemiArcade);
    auto& front = wheel(car, 0);
    auto& rear = wheel(car, 2);
    car.object().template add<engine::MeshRenderer>();  // the body
    engine::gl::SceneDrawList list;
    seconds(1.0f);
    car.setThrottle(0.4f);
    car.setSteer(1.0f);
    float expected = 0.0f;
    for (int f = 0; f < 40; ++f) {
        frames(1);
        list.gather(*runtime);
        expected += car.forwardSpeed() * runtime->clock().deltaTime() / car.wheelRadius;
    }
    ASSERT_GT(std::abs(car.steerAngle()), 5.0f);
    ASSERT_GT(expected, 1.0f);  // it has rolled far enough to tell

    glm::mat4 frontModel(1.0f), rearModel(1.0f);
    const float roll = list.wheelRoll(car);
    ASSERT_TRUE(engine::gl::wheelMatrix(front, roll, frontModel));
    ASSERT_TRUE(engine::gl::wheelMatrix(rear, roll, rearModel));
    const glm::vec3 right = car.object().transform().right();
    const auto turn = [&right](const glm::mat4& m) {
        const float along = std::abs(glm::dot(axleOf(m), right));
        return glm::degrees(std::acos(std::clamp(along, 0.0f, 1.0f)));
    };
    EXPECT_NEAR(turn(frontModel), std::abs(car.steerAngle()), 1.0f);
    EXPECT_LT(turn(rearModel), 0.5f);
    EXPECT_NEAR(wrapped(rollOf(rearModel, car.object()) - expected), 0.0f, 0.05f);
    // Where the template put it, at its size.
    EXPECT_NEAR(glm::distance(glm::vec3(rearModel[3]), rear.transform().position()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(frontModel[0])), 0.68f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(frontModel[1])), 0.25f, 1e-4f);

    int shiny = 0;
    for (const auto& d : list.opaque)
        shiny += d.shiny ? 1 : 0;
    EXPECT_EQ(shiny, 3);  // body and wheels of the car, nothing else
    // Its shadow lies on the ground under it.
    ASSERT_EQ(list.shadows.size(), 1u);
    const glm::vec3 at = car.object().transform().position();
    EXPECT_NEAR(glm::distance(list.shadows[0].centre, at), 0.04f, 1e-3f);
    EXPECT_LT(list.shadows[0].centre.y, 0.2f);
    EXPECT_FLOAT_EQ(list.shadows[0].darkness, 0.55f);  // all four wheels down
    // Asking for the picture leaves the car's wheel contacts as the game sees them.
    EXPECT_TRUE(car.allWheelsGrounded());
}

TEST_F(CarWheelTest, ACarInTheAirCastsNoShadow) {
    vehicle_test::ground(scene(), 3);
    auto& car = vehicle_test::car(scene(), {0, 30.0f, 0}, engine::HandlingPreset::SemiArcade);
    seconds(0.2f);
    engine::gl::SceneDrawList list;
    list.gather(*runtime);
    EXPECT_TRUE(list.shadows.empty());
    EXPECT_FALSE(engine::gl::shadowOf(car));
}

TEST_F(CarWheelTest, OnlyNamedWheelsOfACarArePlacedByIt) {
    auto& car = vehicle_test::car(scene(), {0, 1.0f, 0}, engine::HandlingPreset::SemiArcade);
    auto& loose = scene().create("Wheel1");  // not under a car
    auto& spare = scene().create("Wheel9", &car.object());
    auto& hub = scene().create("Wheel", &car.object());
    glm::mat4 model(1.0f);
    EXPECT_FALSE(engine::gl::wheelMatrix(loose, 0.0f, model));
    EXPECT_FALSE(engine::gl::wheelMatrix(spare, 0.0f, model));
    EXPECT_FALSE(engine::gl::wheelMatrix(hub, 0.0f, model));
    auto& named = scene().create("Wheel3", &car.object());
    named.transform().setLocalPosition({0.8f, 0.3f, -1.2f});
    ASSERT_TRUE(engine::gl::wheelMatrix(named, 0.0f, model));
    EXPECT_NEAR(glm::distance(glm::vec3(model[3]), named.transform().position()), 0.0f, 1e-4f);
}

}  // namespace
