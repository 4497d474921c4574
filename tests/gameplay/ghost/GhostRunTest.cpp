// A run against the clock on a bare track: what is kept when the run ends, and what is not.
#include <string>

#include <gtest/gtest.h>

#include "gameplay/ghost/GhostCar.h"
#include "gameplay/ghost/GhostCodec.h"
#include "gameplay/ghost/GhostRun.h"
#include "support/RuntimeFixture.h"

namespace {

constexpr const char* kKey = "GhostMode3Level4";

struct Case {
    const char* name;
    double drivenSeconds;
    bool won;
    bool kept;
};

class GhostRunFixture : public testing_support::RuntimeFixture {
protected:
    // The car rolls along +z at 20 m/s for `seconds` of game time, in long frames.
    void drive(engine::SceneObject& car, double seconds) {
        const int frames = static_cast<int>(seconds / 0.2);
        for (int i = 0; i < frames; ++i) {
            runtime->frame(0.2);
            car.transform().translate({0.0f, 0.0f, 4.0f}, engine::Space::World);
        }
    }
};

class GhostRunTest : public GhostRunFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(GhostRunTest, OnlyAWholeWonRunIsKept) {
    const Case& c = GetParam();
    engine::SceneObject& manager = make("manager");
    engine::SceneObject& car = make("car");
    game::GhostRun& run = game::GhostRun::of(manager);
    run.begin(car, kKey);
    frames(1);
    drive(car, c.drivenSeconds);
    run.finish(c.won, static_cast<float>(c.drivenSeconds));
    EXPECT_FALSE(run.running());
    EXPECT_EQ(game::storedGhost(prefs, kKey).has_value(), c.kept);
    if (c.kept) {
        const auto best = game::storedGhost(prefs, kKey);
        EXPECT_NEAR(best->duration(), c.drivenSeconds, 0.3);
        // Along the way it went, at the speed it went.
        EXPECT_NEAR(best->at(5.0f).position.z - best->at(0.0f).position.z, 100.0f, 5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GhostRunTest,
    ::testing::Values(Case{"Won", 30.0, true, true}, Case{"Lost", 30.0, false, false},
                      // Longer than a ghost holds: cut short, so no ghost of it.
                      Case{"TooLongToHold", 1210.0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GhostRunFixture, ALevelWithoutAKeyRecordsNothingAndShowsNoGhost) {
    engine::SceneObject& manager = make("manager");
    engine::SceneObject& car = make("car");
    prefs.setString(kKey, game::ghostToText([] {
                        game::GhostTrack t;
                        t.runTime = 9.0f;
                        t.add({});
                        t.add({});
                        return t;
                    }()));
    game::GhostRun& run = game::GhostRun::of(manager);
    run.begin(car, "");
    EXPECT_FALSE(run.running());
    EXPECT_EQ(run.ghost(), nullptr);
    run.begin(car, kKey);
    ASSERT_NE(run.ghost(), nullptr) << "the same manager's next run has the stored one";
    EXPECT_EQ(&game::GhostRun::of(manager), &run);
}

}  // namespace
