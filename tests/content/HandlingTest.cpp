// How every shipped car drives under the player's hands, on a 10 m deck over nothing and a wide
// pad beside it: a full-lock tap at 80 km/h changes lane without leaving the deck, letting go
// of the gas at 80 km/h stops the car within its distance, the handbrake turns it tighter,
// the hands pitch and roll it a little in the air, and a landing does not bounce.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content/ContentFixture.h"
#include "content/DriveSupport.h"
#include "gameplay/GameManager.h"
#include "garage/DrivenCar.h"
#include "garageflow/GamePlayManager.h"
#include "garageflow/LevelSelection.h"
#include "garageflow/VehicleCatalog.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/InputState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ControllerSettings.h"
#include "platform/vehicle/MobileCarInput.h"
#include "scenes/garageflow/FinalScene.h"
#include "store/Keys.h"
#include "store/Progress.h"
#include "support/ShippedVehicles.h"

namespace {

using engine::HandlingPreset;
using engine::Key;

constexpr float kDeckHalfWidth = 5.0f;
constexpr float kKmh80 = 80.0f / 3.6f;
constexpr glm::vec3 kDeckStart{0.0f, 0.6f, -180.0f};
constexpr glm::vec3 kPadCentre{200.0f, 0.0f, 0.0f};
// Letting go of the gas at 80 km/h stops every car within this (README, "Playing").
constexpr float kStoppingDistance = 60.0f;

// The deck: 10 m wide, 400 m long, its top at y = 0 with nothing under it. The pad: 240 m
// square, for turns and drops. Boxes stay under 100 m a side for the wheels' ray casts.
void buildTrack(engine::Scene& scene) {
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject& deck = scene.create("deck");
        deck.transform().setPosition({0.0f, -0.5f, -160.0f + 80.0f * static_cast<float>(i)});
        deck.add<engine::BoxCollider>().size = {2.0f * kDeckHalfWidth, 1.0f, 80.0f};
    }
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            engine::SceneObject& pad = scene.create("pad");
            pad.transform().setPosition(kPadCentre + glm::vec3(80.0f * static_cast<float>(i), -0.5f,
                                                               80.0f * static_cast<float>(j)));
            pad.add<engine::BoxCollider>().size = {80.0f, 1.0f, 80.0f};
        }
    }
}

enum class Flow { Main, Bus, Parking, Garage };

struct CarCase {
    std::string name;
    Flow flow;
    int index;  // the car's place in its line-up
    HandlingPreset preset;
};

std::vector<CarCase> cars() {
    std::vector<CarCase> all;
    for (int i = 0; i < 10; ++i)
        all.push_back({"Car" + std::to_string(i + 1), Flow::Main, i, HandlingPreset::Fun});
    all.push_back({"Bus", Flow::Bus, 0, HandlingPreset::Fun});
    for (int i = 0; i < 10; ++i) {
        all.push_back(
            {"ParkingCar" + std::to_string(i + 1), Flow::Parking, i, HandlingPreset::Custom});
    }
    for (int i = 0; i < game::garageflow::kVehicleCount; ++i) {
        all.push_back(
            {testing_support::shippedVehicles()[i].name, Flow::Garage, i, HandlingPreset::Racing});
    }
    return all;
}

engine::SceneRegistry scenes() {
    engine::SceneRegistry registry;
    registry.add("FinalScene", game::garageflow::buildFinalScene);
    registry.add("Track", buildTrack);
    registry.add("MainMenu", [](engine::Scene&) {});
    return registry;
}

class HandlingTest : public testing_support::ContentFixture,
                     public ::testing::WithParamInterface<CarCase> {
protected:
    HandlingTest() : ContentFixture(scenes()) { engine::ControllerSettings::Instance().reset(); }
    ~HandlingTest() override {
        engine::ControllerSettings::Instance().reset();
        game::GameManager::instance = nullptr;
    }

    // The car as its front-end makes it for the player, on the track, in its mode's preset.
    void spawn() {
        const CarCase& c = GetParam();
        std::shared_ptr<const engine::Template> garageCar;
        if (c.flow == Flow::Garage) {
            // The gameplay scene of the garage flow builds its line-up; take the one wanted.
            game::garageflow::LevelSelection::modeValue = 1;
            game::garageflow::LevelSelection::mode1lvlno = 1;
            prefs.setInt(game::keys::gameDemoCheck, 1);
            ASSERT_TRUE(runtime->loadSceneNow("FinalScene"));
            frames(2);
            ASSERT_NE(game::garageflow::GamePlayManager::instance, nullptr);
            garageCar = game::garageflow::GamePlayManager::instance
                            ->_cars[static_cast<std::size_t>(c.index)];
        }
        ASSERT_TRUE(runtime->loadSceneNow("Track"));
        engine::ControllerSettings::Instance().setBehaviorPreset(c.preset);
        const glm::quat ahead{1.0f, 0.0f, 0.0f, 0.0f};
        engine::SceneObject* car = nullptr;
        if (c.flow == Flow::Garage) {
            car = &scene().instantiate(*garageCar, kDeckStart, ahead);
        } else {
            prefs.setInt(game::keys::SelectedCar, c.index);
            prefs.setInt(game::keys::PurchasedCar(c.index), 1);
            const int mode = c.flow == Flow::Bus       ? game::mode::BusStunt
                             : c.flow == Flow::Parking ? game::mode::Parking
                                                       : game::mode::Career;
            car = game::spawnDrivenCar(scene(), mode, kDeckStart, ahead);
        }
        ASSERT_NE(car, nullptr);
        if (!car->get<engine::MobileCarInput>()) car->add<engine::MobileCarInput>();
        car_ = car;
        seconds(1.0f);  // on its wheels
    }

    engine::SceneObject& car() { return *car_; }
    engine::CarController& controller() { return *car_->get<engine::CarController>(); }
    engine::RigidBody& body() { return *car_->get<engine::RigidBody>(); }
    engine::InputState& input() { return engine::InputState::of(*runtime); }
    engine::PhysicsWorld& world() { return scene().system<engine::PhysicsWorld>(); }

    void steps(int count, const std::function<void()>& each = {}) {
        for (int i = 0; i < count; ++i) {
            const auto target = world().stepCount() + 1;
            while (world().stepCount() < target)
                frames(1);
            if (each) each();
        }
    }
    void seconds(float s, const std::function<void()>& each = {}) {
        steps(static_cast<int>(std::lround(s / 0.02f)), each);
    }
    void hold(Key key, bool held) { input().setKeyHeld(key, held); }

    // Back at `at`, at rest and facing +Z, then moving at `speed` m/s straight ahead.
    void restart(const glm::vec3& at, float speed) {
        input().releaseAll();
        seconds(0.4f);  // the hands' steering eases out first
        car().transform().setRotation({1.0f, 0.0f, 0.0f, 0.0f});
        testing_support::placeCar(car(), at);
        seconds(0.6f);
        body().setVelocity(car().transform().forward() * speed);
    }

    float heading() const {
        const glm::vec3 f = car_->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // Degrees turned to the right over `s` seconds, counted on through a spin.
    float turnOver(float s) {
        float turned = 0.0f;
        float last = heading();
        seconds(s, [&] {
            const float now = heading();
            turned += std::remainder(now - last, 360.0f);
            last = now;
        });
        return turned;
    }

    engine::SceneObject* car_ = nullptr;
};

TEST_P(HandlingTest, DrivesLikeAnArcadeCarUnderThePlayersHands) {
    spawn();
    ASSERT_NE(car_, nullptr);
    const std::string& name = GetParam().name;

    // A 0.3 s full-lock tap at 80 km/h, gas held, then a second for the player to react.
    restart(kDeckStart, kKmh80);
    hold(Key::Up, true);
    hold(Key::Right, true);
    float widest = 0.0f;
    bool stayedOn = true;
    const auto watch = [&] {
        const glm::vec3 p = car().transform().position();
        widest = std::max(widest, std::abs(p.x));
        if (std::abs(p.x) > kDeckHalfWidth || p.y < -0.5f || car().transform().up().y < 0.8f)
            stayedOn = false;
    };
    seconds(0.3f, watch);
    hold(Key::Right, false);
    seconds(1.0f, watch);
    const float tapShift = car().transform().position().x;
    const float tapTurn = heading();
    hold(Key::Up, false);
    EXPECT_TRUE(stayedOn) << "widest " << widest << " m";
    EXPECT_GT(tapShift, 0.3f) << "a tap to the right moves the car right";

    // Off the gas at 80 km/h: the engine brakes it to a stop.
    restart(kDeckStart, kKmh80);
    const glm::vec3 letGo = car().transform().position();
    float stopped = -1.0f;
    for (int i = 0; i < 1000 && stopped < 0.0f; ++i) {
        steps(1);
        if (controller().speed() < 1.0f)
            stopped = glm::length(car().transform().position() - letGo);
    }
    EXPECT_GT(stopped, 0.0f) << "still rolling after 20 s";
    EXPECT_LT(stopped, kStoppingDistance);

    // A handbrake turn at 50 km/h on the pad turns further than the plain turn.
    const auto turnFor = [&](bool handbrake) {
        restart(kPadCentre + glm::vec3(0.0f, 0.6f, -60.0f), 50.0f / 3.6f);
        hold(Key::Right, true);
        hold(Key::Space, handbrake);
        const float turned = turnOver(1.2f);
        input().releaseAll();
        return turned;
    };
    const float plain = turnFor(false);
    const float handbrake = turnFor(true);
    EXPECT_GT(plain, 5.0f);
    EXPECT_GT(handbrake, plain + 10.0f);

    // Dropped from 12 m over the pad: hands on the keys turn the car a little, hands off not.
    const auto airTurn = [&](std::optional<Key> key) {
        restart(kPadCentre + glm::vec3(0.0f, 12.0f, 0.0f), 0.0f);
        if (key) hold(*key, true);
        seconds(0.6f);
        input().releaseAll();
        EXPECT_FALSE(controller().wheelGrounded(0)) << "still in the air";
        const glm::vec3 f = car().transform().forward();
        const glm::vec3 r = car().transform().right();
        // Nose up in degrees, right side down in degrees.
        return glm::vec2(glm::degrees(std::asin(f.y)), glm::degrees(-std::asin(r.y)));
    };
    const glm::vec2 still = airTurn(std::nullopt);
    const glm::vec2 gas = airTurn(Key::Up);
    const glm::vec2 brake = airTurn(Key::Down);
    const glm::vec2 right = airTurn(Key::Right);
    EXPECT_NEAR(still.x, 0.0f, 1.0f);
    EXPECT_NEAR(still.y, 0.0f, 1.0f);
    for (const auto& [turned, sign, what] : {std::tuple{gas.x, -1.0f, "gas dips the nose"},
                                             std::tuple{brake.x, 1.0f, "brake lifts the nose"},
                                             std::tuple{right.y, 1.0f, "right rolls right"}}) {
        SCOPED_TRACE(what);
        EXPECT_GT(turned * sign, 3.0f);
        EXPECT_LT(turned * sign, 30.0f) << "a little, not a flip";
    }

    // A drop from 8 m lands and stays down: no second flight, and the springs settle the body
    // at its ride height without throwing it up past it.
    restart(kPadCentre + glm::vec3(0.0f, 8.6f, 30.0f), 0.0f);
    bool landed = false;
    int airborneAfter = 0;
    int secondFlights = 0;
    float highest = -1e9f;
    seconds(3.0f, [&] {
        bool any = false;
        for (int w = 0; w < engine::CarController::kWheelCount; ++w)
            any = any || controller().wheelGrounded(w);
        if (any) landed = true;
        if (!landed) return;
        airborneAfter = any ? 0 : airborneAfter + 1;
        if (airborneAfter == 3) ++secondFlights;
        highest = std::max(highest, car().transform().position().y);
    });
    ASSERT_TRUE(landed);
    EXPECT_EQ(secondFlights, 0) << "lifted off again after the landing";
    const float rest = car().transform().position().y;
    const float overshoot = highest - rest;
    EXPECT_LT(overshoot, 0.03f) << "m above its ride height after the touch-down";
    EXPECT_TRUE(controller().allWheelsGrounded());

    std::printf(
        "%-12s tap: %.2f m right, %.1f deg; stop from 80 km/h: %.1f m; "
        "turn 1.2 s at 50 km/h: %.0f deg, handbrake %.0f deg; air: gas %.1f, brake "
        "%.1f, right %.1f deg; landing overshoot %.3f m\n",
        name.c_str(), tapShift, tapTurn, stopped, plain, handbrake, gas.x, brake.x, right.y,
        overshoot);
}

INSTANTIATE_TEST_SUITE_P(ShippedCars, HandlingTest, ::testing::ValuesIn(cars()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
