// Both garage-flow modes and the guided level, driven by hand on their shipped levels: the car
// waits through the intro and the countdown, then Up drives it forward along its heading and
// Left and Right turn it their way. No autopilot.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "garageflow/play/ShippedLevelFixture.h"
#include "platform/vehicle/MobileCarInput.h"

namespace {

using engine::Key;

struct Drive {
    const char* what;
    int mode;
    int level;
    bool demo;
};

class DrivingByHandTest : public testing_support::ShippedLevelFixture,
                          public ::testing::WithParamInterface<Drive> {
protected:
    static glm::vec3 flat(glm::vec3 v) { return glm::normalize(glm::vec3(v.x, 0.0f, v.z)); }
    glm::vec3 position() { return car().transform().position(); }
    glm::vec3 heading() { return flat(car().transform().forward()); }
    // How far the car turned while `run` went, in degrees: positive to its right.
    template <class F>
    float turnDuring(F run) {
        const glm::vec3 forward = heading();
        const glm::vec3 right = flat(car().transform().right());
        run();
        const glm::vec3 now = heading();
        return glm::degrees(std::atan2(glm::dot(now, right), glm::dot(now, forward)));
    }
};

TEST_P(DrivingByHandTest, UpDrivesOnAndLeftAndRightTurnAfterTheCountdown) {
    const Drive& d = GetParam();
    // Each turn from a fresh start, at speed on the first straight.
    const struct {
        Key key;
        float sign;  // of the turn: negative to the car's left
    } turns[] = {{Key::Left, -1.0f}, {Key::Right, 1.0f}};
    for (const auto& turn : turns) {
        open(d.mode, d.level, d.demo);

        // Through the intro the keys do nothing: the car is handed over when the count ends.
        runFor(1.0);
        const glm::vec3 waiting = position();
        holdKey(Key::Up, 3.0);
        EXPECT_LT(glm::length(position() - waiting), 0.5f);
        EXPECT_FALSE(car().get<engine::MobileCarInput>()->enabled());
        runFor(kUntilHandover - 4.0);
        ASSERT_TRUE(gm().vehicleControlsCanvas->activeSelf());
        ASSERT_TRUE(car().get<engine::MobileCarInput>()->enabled());

        const glm::vec3 start = position();
        const glm::vec3 along = heading();
        input().setKeyHeld(Key::Up, true);
        runFor(3.0);
        const float forward = glm::dot(position() - start, along);
        EXPECT_GT(forward, 15.0f) << "moved " << glm::length(position() - start) << " m";

        const float turned = turnDuring([&] { holdKey(turn.key, 0.8); });
        input().setKeyHeld(Key::Up, false);
        EXPECT_GT(turned * turn.sign, 10.0f) << "turned " << turned << " degrees";
        EXPECT_FALSE(gm().levelFailPanel->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, DrivingByHandTest,
                         ::testing::Values(Drive{"ModeOneLevelOne", 1, 1, false},
                                           Drive{"ModeTwoLevelOne", 2, 1, false},
                                           Drive{"TheGuidedLevel", 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
