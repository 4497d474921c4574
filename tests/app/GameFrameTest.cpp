// The one frame every run steps by: when a run of frames stops, and the driver it hands the
// player's car to, which waits until the car is the player's (a countdown holds it back).
#include <optional>

#include <gtest/gtest.h>

#include "app/GameFrame.h"
#include "app/drive/CarDriver.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarScene.h"

namespace {

// Quits the game on the frame it is told.
class QuitAt : public engine::Component {
public:
    long frame = 0;
    void update() override {
        if (static_cast<long>(time().frameCount()) >= frame) runtime().quit();
    }
};

class GameFrameTest : public vehicle_test::CarFixture {};

TEST_F(GameFrameTest, ARunOfFramesStopsAtItsCountOrItsGoal) {
    struct Case {
        std::optional<int> maxFrames;
        int doneAfter;  // frames until `done` holds; 0: never
        int ran;
    };
    const Case cases[] = {
        {.maxFrames = 30, .doneAfter = 0, .ran = 30},
        {.maxFrames = 30, .doneAfter = 12, .ran = 12},
        {.maxFrames = 10, .doneAfter = 12, .ran = 10},
        {.maxFrames = std::nullopt, .doneAfter = 40, .ran = 40},
    };
    app::GameFrame frame(*runtime);
    for (const Case& c : cases) {
        const auto before = runtime->clock().frameCount();
        int steps = 0;
        const int ran = app::runFrames(frame, c.maxFrames,
                                       [&] { return c.doneAfter > 0 && ++steps >= c.doneAfter; });
        EXPECT_EQ(ran, c.ran) << c.doneAfter;
        EXPECT_EQ(runtime->clock().frameCount() - before, c.ran) << c.doneAfter;
    }
}

TEST_F(GameFrameTest, AGameThatQuitsEndsTheRunAfterTheFrameThatQuit) {
    scene().create("quit").add<QuitAt>().frame =
        static_cast<long>(runtime->clock().frameCount()) + 7;
    app::GameFrame frame(*runtime);
    EXPECT_EQ(app::runFrames(frame, std::nullopt), 7);
    EXPECT_FALSE(frame.step());
}

// The car named "Car", handed over only once the test says it is the player's.
class CountdownCars : public app::drive::CarSource {
public:
    explicit CountdownCars(const bool& handedOver) : handedOver_(handedOver) {}
    bool hasPlayer(engine::Runtime&) const override { return true; }
    engine::SceneObject* car(engine::Runtime& runtime) const override {
        return runtime.find("Car");
    }
    bool ready(engine::Runtime& runtime) const override { return car(runtime) && handedOver_; }
    std::optional<app::drive::AutopilotRoute> route(engine::Runtime&) const override {
        return app::drive::AutopilotRoute{{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 200.0f}}, {}};
    }

private:
    const bool& handedOver_;
};

TEST_F(GameFrameTest, TheAutopilotTakesEachCarOnlyOnceItIsThePlayers) {
    vehicle_test::ground(scene(), 3);
    bool handedOver = false;
    app::drive::CarDriver driver(std::make_unique<CountdownCars>(handedOver));
    driver.autopilotFromNowOn();
    app::GameFrame frame(*runtime);
    frame.setDriver(&driver);
    engine::CarController& first =
        vehicle_test::car(scene(), {0.0f, 0.6f, 0.0f}, engine::HandlingPreset::Racing);
    app::runFrames(frame, 60);  // the countdown
    EXPECT_EQ(first.object().get<engine::Autopilot>(), nullptr);
    EXPECT_LT(first.object().transform().position().z, 0.5f);

    handedOver = true;
    app::runFrames(frame, 120);
    ASSERT_NE(first.object().get<engine::Autopilot>(), nullptr);
    EXPECT_GT(first.object().transform().position().z, 3.0f);

    // A car that replaces it (a restart) is driven too.
    first.object().destroy();
    app::runFrames(frame, 1);
    engine::CarController& second =
        vehicle_test::car(scene(), {0.0f, 0.6f, 0.0f}, engine::HandlingPreset::Racing);
    app::runFrames(frame, 2);
    EXPECT_NE(second.object().get<engine::Autopilot>(), nullptr);
}

}  // namespace
