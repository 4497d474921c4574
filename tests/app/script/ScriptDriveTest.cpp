// `drive`: fixed inputs held at every physics step, the autopilot, letting go, and the order
// standing for a car that spawns later.
#include <sstream>

#include <gtest/gtest.h>

#include "app/script/ScriptRunner.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarScene.h"

namespace {

using app::drive::AutopilotRoute;
using app::drive::HeldInputs;

// The car named "Car" in the test track, driving straight down +Z.
class TrackCars : public app::drive::CarSource {
public:
    explicit TrackCars(bool track = true) : track_(track) {}
    bool hasPlayer(engine::Runtime&) const override { return track_; }
    engine::SceneObject* car(engine::Runtime& runtime) const override {
        return runtime.find("Car");
    }
    std::optional<AutopilotRoute> route(engine::Runtime&) const override {
        return AutopilotRoute{{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 100.0f}, {0.0f, 0.0f, 200.0f}}, {}};
    }

private:
    bool track_;
};

// Brings the car in late, as a level does once its manager has started.
class SpawnCar : public engine::Component {
public:
    double at = 0.0;
    void update() override {
        if (spawned_ || time().time() < at) return;
        spawned_ = true;
        vehicle_test::car(scene(), {0.0f, 0.6f, 0.0f}, engine::HandlingPreset::Racing);
    }

private:
    bool spawned_ = false;
};

class ScriptDriveTest : public vehicle_test::CarFixture {
protected:
    ScriptDriveTest() { vehicle_test::ground(scene(), 3); }

    // Lines are given one at a time, so the test can look at the car between them.
    bool line(const std::string& command) {
        out.str("");
        app::script::ScriptRunner run(*runtime, out, app::script::parseScript(command), captured,
                                      std::make_unique<TrackCars>(hasTrack));
        return run.run();
    }
    template <class T>
    static int enabledCount(const engine::SceneObject& car) {
        int n = 0;
        for (const T* c : car.getAll<T>())
            n += c->enabled() ? 1 : 0;
        return n;
    }

    bool hasTrack = true;
    std::ostringstream out;
};

TEST_F(ScriptDriveTest, FixedInputsAreHeldEveryPhysicsStepUntilLetGo) {
    engine::CarController& c =
        vehicle_test::car(scene(), {0.0f, 0.6f, 0.0f}, engine::HandlingPreset::Racing);
    frames(60);
    ASSERT_TRUE(line("drive 0.8 -0.5\nwait 2")) << out.str();
    EXPECT_EQ(c.throttle(), 0.8f);
    EXPECT_EQ(c.steer(), -0.5f);
    EXPECT_GT(c.forwardSpeed(), 3.0f);

    c.setThrottle(0.0f);  // anything else that touches the pedal is overruled at the next step
    ASSERT_TRUE(line("wait 0.1"));
    EXPECT_EQ(c.throttle(), 0.8f);

    ASSERT_TRUE(line("drive off\nwait 0.1")) << out.str();
    EXPECT_EQ(c.throttle(), 0.0f);
    EXPECT_EQ(c.steer(), 0.0f);
    EXPECT_EQ(enabledCount<HeldInputs>(c.object()), 0);
    EXPECT_EQ(c.object().getAll<HeldInputs>().size(), 0u);  // gone at the end of the frame
}

TEST_F(ScriptDriveTest, TheAutopilotTakesOverAndFollowsACarThatSpawnsLater) {
    // No car yet: the order stands until one is there, as in a level that has not started.
    scene().create("spawner").add<SpawnCar>().at = 0.5;
    ASSERT_TRUE(line("drive autopilot\nwait 3.5")) << out.str();
    ASSERT_NE(runtime->find("Car"), nullptr);
    engine::CarController& c = *runtime->find("Car")->get<engine::CarController>();
    EXPECT_EQ(enabledCount<engine::Autopilot>(c.object()), 1);
    EXPECT_GT(c.object().transform().position().z, 5.0f);

    // Fixed inputs replace the autopilot rather than fight it.
    ASSERT_TRUE(line("drive -1 0\nwait 0.1")) << out.str();
    EXPECT_EQ(enabledCount<engine::Autopilot>(c.object()), 0);
    EXPECT_EQ(enabledCount<HeldInputs>(c.object()), 1);
    EXPECT_EQ(c.throttle(), -1.0f);
}

TEST_F(ScriptDriveTest, DrivingOutsideALevelFails) {
    hasTrack = false;
    EXPECT_FALSE(line("drive autopilot"));
    EXPECT_EQ(out.str(),
              "FAIL drive autopilot: line 1: no player's car in this scene\n"
              "script: 1 commands, 1 failed\n");
    EXPECT_FALSE(line("drive 1 0"));
    EXPECT_TRUE(line("drive off"));  // letting go of nothing is no fault
}

}  // namespace
