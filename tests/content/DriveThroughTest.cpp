// The autopilot drives every shipped level from its start to its finish gate or parking bay with
// the hurdles moving, never touching one: proof that each level can be won. And a car that keeps
// to the middle of the lane without looking meets a hurdle on every career level.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/drive/CarSource.h"
#include "content/ContentFixture.h"
#include "content/DriveSupport.h"
#include "gameplay/AssetPaths.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ControllerSettings.h"
#include "store/Progress.h"

namespace {

using testing_support::TagLog;

struct LevelRun {
    int mode;
    int number;
};

std::string nameOf(const ::testing::TestParamInfo<LevelRun>& info) {
    const char* modes[] = {"", "Free", "Career", "Challenge", "Bus", "Parking"};
    return std::string(modes[info.param.mode]) + std::to_string(info.param.number);
}

std::vector<LevelRun> runs(std::initializer_list<int> modes) {
    std::vector<LevelRun> all;
    for (int m : modes) {
        for (int n = 1; n <= game::shippedLevelCount(m); ++n)
            all.push_back({m, n});
    }
    return all;
}

class DriveFixture : public testing_support::ContentFixture {
protected:
    // The level and the mode's car at its start, driven by the autopilot.
    engine::Autopilot& start(const LevelRun& run) {
        const auto level = load(*game::levelAssetPath(run.mode, run.number));
        const auto car = load(*game::vehicleAssetPath(run.mode, 0));
        EXPECT_TRUE(level && car && level->startPose());
        const bool parking = run.mode == game::mode::Parking;
        engine::ControllerSettings::Instance().setBehaviorPreset(
            parking ? engine::HandlingPreset::Custom : engine::HandlingPreset::Fun);
        track = &scene().instantiate(*level, {0, 0, 0}, {1, 0, 0, 0});
        player =
            &scene().instantiate(*car, level->startPose()->position, level->startPose()->rotation);
        tags = &player->add<TagLog>();
        // As headless play drives the mode, so the times here are the medal tool's.
        engine::Autopilot& pilot = player->add<engine::Autopilot>();
        pilot.setRoute(level->route(), app::drive::routeTuning(run.mode));
        return pilot;
    }

    std::string where() const {
        const glm::vec3 p = player->transform().position();
        std::string hit;
        for (std::size_t i = 0; i < tags->hitTags.size(); ++i) {
            if (tags->hitTags[i] == "vlc") hit += " into " + tags->hitNames[i];
        }
        return std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + hit;
    }

    engine::SceneObject* track = nullptr;
    engine::SceneObject* player = nullptr;
    const TagLog* tags = nullptr;
};

class DriveThroughTest : public DriveFixture, public ::testing::WithParamInterface<LevelRun> {};

TEST_P(DriveThroughTest, AutopilotWinsWithTheHurdlesMoving) {
    const LevelRun run = GetParam();
    start(run);
    const char* goal = run.mode == game::mode::Parking ? "park" : "EndPoint";
    double seconds = 0;
    while (seconds < 300 && !tags->saw(goal) && !tags->saw("GameOver") && !tags->touched("vlc")) {
        runFor(0.5);
        seconds += 0.5;
    }
    EXPECT_TRUE(tags->saw(goal)) << "ended at " << where() << " after " << seconds << " s";
    EXPECT_FALSE(tags->saw("GameOver")) << where();
    EXPECT_FALSE(tags->touched("vlc")) << "crashed at " << where();
    RecordProperty("seconds", std::to_string(seconds));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, DriveThroughTest,
                         ::testing::ValuesIn(runs({game::mode::Career, game::mode::Challenge,
                                                   game::mode::BusStunt, game::mode::Parking})),
                         nameOf);

class MiddleLineTest : public DriveFixture, public ::testing::WithParamInterface<LevelRun> {};

// Down the middle at the autopilot's pace, looking at nothing: a hurdle stops the run.
TEST_P(MiddleLineTest, ACarKeepingToTheMiddleMeetsAHurdle) {
    start(GetParam()).setWatchHurdles(false);
    for (int i = 0; i < 240 && !tags->touched("vlc") && !tags->saw("EndPoint"); ++i)
        runFor(0.5);
    EXPECT_TRUE(tags->touched("vlc")) << "reached " << where() << " untouched";
}

INSTANTIATE_TEST_SUITE_P(CareerLevels, MiddleLineTest,
                         ::testing::ValuesIn(runs({game::mode::Career})), nameOf);

class BarrierTest : public DriveFixture {};

// A tap of full lock at 80 km/h sends the car into the barrier, which holds it on the deck.
TEST_F(BarrierTest, HoldsACarSteeredIntoItAtSpeed) {
    for (const float steer : {-1.0f, 1.0f}) {
        SCOPED_TRACE(steer);
        engine::Autopilot& pilot = start({game::mode::Career, 1});
        pilot.setEnabled(false);
        auto* car = player->get<engine::CarController>();
        auto* body = player->get<engine::RigidBody>();
        runFor(0.5);  // on its wheels
        body->setVelocity(player->transform().rotation() * glm::vec3(0, 0, 80.0f / 3.6f));
        car->setThrottle(1.0f);
        car->setSteer(steer);
        runFor(0.3);
        car->setSteer(0.0f);
        runFor(1.7);
        const bool hitBarrier =
            std::any_of(tags->hitNames.begin(), tags->hitNames.end(),
                        [](const std::string& n) { return n.starts_with("Kerb"); });
        EXPECT_TRUE(hitBarrier) << "never reached the edge";
        EXPECT_FALSE(tags->saw("GameOver")) << where();
        EXPECT_GT(player->transform().position().y, 19.5f) << where();
        player->destroy();
        track->destroy();
        frames(1);
    }
}

}  // namespace
