// A hurdle turned by its animator really pushes the car: the kinematic blade carries momentum.
#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/AssetPaths.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "store/Progress.h"
#include "track/HurdleSpinners.h"

namespace {

class HurdlePushTest : public testing_support::ContentFixture {};

TEST_F(HurdlePushTest, ASweepingFanBladeShovesACarStandingInItsPath) {
    engine::SceneObject& ground = scene().create("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.add<engine::BoxCollider>().size = {40, 1, 40};

    const auto car = load(*game::vehicleAssetPath(game::mode::Career, 0));
    ASSERT_NE(car, nullptr);
    engine::SceneObject& player = scene().instantiate(*car, {0, 0.2f, 0}, {1, 0, 0, 0});
    runFor(2.0);  // settle on the springs
    const glm::vec3 before = player.transform().position();

    // A blade 8 m long on a pivot 3.5 m to the car's right, turning flat at knee height.
    engine::SceneObject& fan = scene().create("Fan");
    fan.transform().setPosition({3.5f, 0.6f, 0});
    fan.transform().setEulerAngles({0, 90, 0});  // blade along z: clear of the car at first
    fan.add<game::fananim>().speed = 120.0f;
    engine::SceneObject& blade = scene().create("blades", &fan);
    blade.setTag("vlc");
    blade.add<engine::BoxCollider>().size = {0.3f, 0.5f, 8.0f};

    runFor(2.0);
    const glm::vec3 after = player.transform().position();
    EXPECT_GT(glm::length(glm::vec2(after.x - before.x, after.z - before.z)), 0.5f);

    // The same blade with its animator stopped leaves the car where it is.
    fan.get<game::fananim>()->setEnabled(false);
    player.transform().setPosition({-10, 0.2f, -10});
    player.transform().setRotation({1, 0, 0, 0});
    player.get<engine::RigidBody>()->setVelocity({0, 0, 0});
    player.get<engine::RigidBody>()->setAngularVelocity({0, 0, 0});
    runFor(2.0);
    const glm::vec3 parked = player.transform().position();
    runFor(2.0);
    EXPECT_LT(glm::length(player.transform().position() - parked), 0.05f);
}

}  // namespace
