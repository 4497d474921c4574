// The autopilot drives every shipped level from its start to its finish gate or parking bay,
// with the hurdles stopped in their starting pose: proof that each level can be completed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "content/DriveSupport.h"
#include "gameplay/AssetPaths.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/ControllerSettings.h"
#include "store/Progress.h"

namespace {

using testing_support::stopHurdles;
using testing_support::TagLog;

struct LevelRun {
    int mode;
    int number;
};

std::string nameOf(const ::testing::TestParamInfo<LevelRun>& info) {
    const char* modes[] = {"", "Free", "Career", "Challenge", "Bus", "Parking"};
    return std::string(modes[info.param.mode]) + std::to_string(info.param.number);
}

std::vector<LevelRun> runs() {
    std::vector<LevelRun> all;
    for (int m :
         {game::mode::Career, game::mode::Challenge, game::mode::BusStunt, game::mode::Parking}) {
        for (int n = 1; n <= game::shippedLevelCount(m); ++n)
            all.push_back({m, n});
    }
    return all;
}

class DriveThroughTest : public testing_support::ContentFixture,
                         public ::testing::WithParamInterface<LevelRun> {};

TEST_P(DriveThroughTest, AutopilotReachesTheGoal) {
    const LevelRun run = GetParam();
    const auto level = load(*game::levelAssetPath(run.mode, run.number));
    const auto car = load(*game::vehicleAssetPath(run.mode, 0));
    ASSERT_TRUE(level && car && level->startPose());
    const bool parking = run.mode == game::mode::Parking;
    engine::ControllerSettings::Instance().setBehaviorPreset(
        parking ? engine::HandlingPreset::Custom : engine::HandlingPreset::Fun);

    engine::SceneObject& track = scene().instantiate(*level, {0, 0, 0}, {1, 0, 0, 0});
    stopHurdles(track);
    engine::SceneObject& player =
        scene().instantiate(*car, level->startPose()->position, level->startPose()->rotation);
    const TagLog& tags = player.add<TagLog>();
    engine::RouteFollower::Tuning tuning;
    if (parking) {
        tuning.cruiseSpeed = 9.0f;
        tuning.cornerSpeed = 6.0f;
        tuning.stopAtEnd = true;
    }
    player.add<engine::Autopilot>().setRoute(level->route(), tuning);

    const char* goal = parking ? "park" : "EndPoint";
    for (int second = 0; second < 240 && !tags.saw(goal) && !tags.saw("GameOver"); ++second) {
        runFor(1.0);
    }
    EXPECT_TRUE(tags.saw(goal)) << "ended at " << player.transform().position().x << ", "
                                << player.transform().position().y << ", "
                                << player.transform().position().z;
    EXPECT_FALSE(tags.saw("GameOver"));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, DriveThroughTest, ::testing::ValuesIn(runs()), nameOf);

}  // namespace
