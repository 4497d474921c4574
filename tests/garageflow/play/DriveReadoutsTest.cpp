// The garage flow's level screen carries the same driving read-outs as the main flow: the clock
// starts when the countdown hands the car over, the bar follows the level's own route (placed
// where the level is) and the clock stops with the result.
#include <gtest/gtest.h>

#include <memory>

#include <glm/glm.hpp>

#include "content/DriveSupport.h"
#include "gameplay/DriveHud.h"
#include "garageflow/play/ShippedLevelFixture.h"
#include "platform/assets/DataTemplate.h"

namespace {

using testing_support::ShippedLevelFixture;

class GarageFlowReadoutsTest : public ShippedLevelFixture {};

TEST_F(GarageFlowReadoutsTest, TheClockRunsFromTheHandOverAndTheBarFollowsTheRoute) {
    open(1, 1);
    ASSERT_TRUE(gm().driveHud);
    game::DriveHud& hud = *gm().driveHud;
    EXPECT_TRUE(scene().find("speedometer", true)->activeInHierarchy());
    runFor(kUntilHandover - 1.0);
    EXPECT_FALSE(hud.clockRunning()) << "the intro and the count are not the run";
    runFor(1.0);
    ASSERT_TRUE(hud.clockRunning());
    const float handedOver = hud.elapsed();
    runFor(1.0);
    EXPECT_NEAR(hud.elapsed() - handedOver, 1.0f, 0.05f);
    EXPECT_LT(hud.progress(), 0.15f);

    const auto level = std::dynamic_pointer_cast<const engine::DataTemplate>(gm().mode1levels[0]);
    ASSERT_TRUE(level);
    const auto& route = level->route();
    ASSERT_GE(route.size(), 4u);
    testing_support::placeCar(car(),
                              route[route.size() - 2] + gm().lvlPosition + glm::vec3(0, 0.8f, 0));
    frames(2);
    EXPECT_GT(hud.progress(), 0.85f);

    gm().LevelComplete();
    EXPECT_FALSE(hud.clockRunning());
    const float finished = hud.elapsed();
    runFor(0.5);
    EXPECT_FLOAT_EQ(hud.elapsed(), finished);
}

}  // namespace
