// Driving on flat ground, jumping off a ramp, standing on a trigger pad, presets, sounds.
#include <algorithm>

#include <gtest/gtest.h>

#include "CarScene.h"

namespace {

using namespace vehicle_test;
using engine::HandlingPreset;

// Drives cars through the physics simulation and checks their motion, wheel contact, poses,
// presets and engine sound. A driving test lays ground, drops a car from slightly above it, steps
// until it has settled, then sets throttle, brake or steer and steps again before it reads the
// state. Inputs hold until they are set again, so one call covers the steps that follow. Since the
// results come out of a simulation, motion is checked against bounds wide enough to allow for
// small changes in tuning. The shared controller settings outlive a scene, and the fixture resets
// them around each test.
class CarControllerTest : public CarFixture {};

TEST_F(CarControllerTest, SettlesOnItsWheelsThenDrivesTurnsAndBrakesToAStop) {
    ground(scene());
    engine::CarController& c = car(scene(), {0.0f, 0.6f, 0.0f}, HandlingPreset::Racing);
    engine::SceneObject& o = c.object();
    seconds(1.5f);
    // The later checks mean little if the car was never set up, so the test ends here in that
    // case.
    ASSERT_TRUE(c.ready());
    EXPECT_TRUE(c.allWheelsGrounded());
    EXPECT_LT(c.speed(), 1.0f);
    const float restY = o.transform().position().y;
    EXPECT_GT(restY, 0.0f);  // on the springs, not on its belly (the shell starts 0.5 up)
    EXPECT_LT(restY, 0.3f);

    c.setThrottle(1.0f);
    seconds(3.0f);
    EXPECT_GT(c.forwardSpeed(), 12.0f);
    // `speed()` is in km/h and `forwardSpeed()` in m/s, hence the 3.6: 12 m/s is 43.2 km/h. They
    // agree while the car moves straight ahead.
    EXPECT_NEAR(c.speed(), c.forwardSpeed() * 3.6f, 1.0f);
    EXPECT_GT(o.transform().position().z, 15.0f);
    // No steering was given, so the car has to hold its line along +Z.
    EXPECT_NEAR(headingOf(o), 0.0f, 2.0f);

    // The throttle keeps its last value, so it has to be released or the engine would work against
    // the brake.
    c.setThrottle(0.0f);
    c.setBrake(1.0f);
    seconds(4.0f);
    EXPECT_LT(c.speed(), 1.0f);
    EXPECT_TRUE(c.allWheelsGrounded());
}

TEST_F(CarControllerTest, LookingAtTheWheelsKeepsTheirGroundContact) {
    ground(scene());
    engine::CarController& c = car(scene(), {0.0f, 0.6f, 0.0f}, HandlingPreset::Racing);
    seconds(1.5f);
    ASSERT_TRUE(c.allWheelsGrounded());
    for (int wheel = 0; wheel < 4; ++wheel) {
        // Reading a pose must leave the contact state alone. No step runs before the final check,
        // so contact lost here could not be restored by the simulation.
        const engine::WheelPose pose = c.wheelPose(wheel);
        EXPECT_GT(pose.position.y, 0.0f);  // the centre of a wheel standing on the ground
        EXPECT_LT(pose.position.y, 1.0f);
    }
    EXPECT_TRUE(c.allWheelsGrounded());
}

// Multiplying a measured value by `headingSign` makes it positive for a correct turn either way,
// so one set of lower bounds serves both rows.
struct SteerCase {
    float steer;
    float headingSign;  // +1 right (towards +X), -1 left
};

class CarSteerTest : public CarFixture, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(CarSteerTest, SteeringSignPicksTheTurnAndTheFrontWheelsShowIt) {
    ground(scene());
    engine::CarController& c = car(scene(), {0.0f, 0.6f, 0.0f}, HandlingPreset::SemiArcade);
    seconds(1.0f);
    // The car has to be rolling before it steers, since turned wheels do not change the heading of
    // a standing car.
    c.setThrottle(0.6f);
    seconds(2.0f);
    c.setSteer(GetParam().steer);
    seconds(0.3f);
    // The front wheels turn towards the steer; the rear ones stay straight.
    const glm::vec3 carRight = c.object().transform().right();
    // Turns the wheel's own forward axis into world space. Its dot product with the car's right is
    // the sine of the wheel's angle to the car, so 0.1 stands for nearly 6 degrees. Wheel 0 is at
    // the front and wheel 2 at the rear.
    const glm::vec3 frontAhead = c.wheelPose(0).rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 rearAhead = c.wheelPose(2).rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(GetParam().headingSign * glm::dot(frontAhead, carRight), 0.1f);
    EXPECT_NEAR(glm::dot(rearAhead, carRight), 0.0f, 0.05f);
    EXPECT_GT(GetParam().headingSign * c.steerAngle(), 5.0f);

    // The heading builds up more slowly than the wheel angle, so it gets more time before it is
    // measured.
    seconds(1.5f);
    EXPECT_GT(GetParam().headingSign * headingOf(c.object()), 15.0f);
}

// The last argument turns the sign into a readable test name suffix.
INSTANTIATE_TEST_SUITE_P(Signs, CarSteerTest,
                         ::testing::Values(SteerCase{1.0f, 1.0f}, SteerCase{-1.0f, -1.0f}),
                         [](const auto& info) { return info.param.steer > 0 ? "Right" : "Left"; });

TEST_F(CarControllerTest, WheelPosesSitAtTheCornersAndRollWithTheCar) {
    ground(scene());
    engine::CarController& c = car(scene(), {0.0f, 0.6f, 0.0f}, HandlingPreset::Racing);
    seconds(1.0f);
    const engine::Transform& t = c.object().transform();
    for (int i = 0; i < engine::CarController::kWheelCount; ++i) {
        SCOPED_TRACE(i);
        // In the car's own space the expected corners do not depend on where it settled or how it
        // is turned.
        const glm::vec3 local = t.inverseTransformPoint(c.wheelPose(i).position);
        // Even indices are on the left and the first two are in front, so wheel 3 belongs at x =
        // 0.8, z = -1.3, the rear right.
        EXPECT_NEAR(local.x, (i % 2 == 0 ? -0.8f : 0.8f), 1e-3f);
        EXPECT_NEAR(local.z, (i < 2 ? 1.3f : -1.3f), 1e-3f);
        EXPECT_NEAR(c.wheelPose(i).position.y, c.wheelRadius, 0.03f);  // touching the ground
    }
    const glm::quat before = c.wheelPose(3).rotation;
    c.setThrottle(1.0f);
    seconds(0.5f);
    // The dot product of two unit quaternions is 1 for equal rotations, and the absolute value is
    // taken because q and -q are the same rotation. Below 0.9999 the wheel has turned by more than
    // about 1.6 degrees.
    EXPECT_LT(std::abs(glm::dot(before, c.wheelPose(3).rotation)), 0.9999f);
}

TEST_F(CarControllerTest, NegativeThrottleBrakesThenReverses) {
    ground(scene());
    engine::CarController& c = car(scene(), {0.0f, 0.6f, 0.0f}, HandlingPreset::Racing);
    seconds(1.0f);
    c.setThrottle(1.0f);
    seconds(2.0f);
    const float fast = c.forwardSpeed();
    ASSERT_GT(fast, 8.0f);
    c.setThrottle(-1.0f);
    seconds(0.5f);
    // Half a second in, the car must be clearly slower yet still moving forward: negative throttle
    // acts as a brake first and does not flip the velocity.
    EXPECT_LT(c.forwardSpeed(), fast - 2.0f);
    EXPECT_GT(c.forwardSpeed(), 0.0f);
    seconds(4.0f);
    EXPECT_LT(c.forwardSpeed(), -1.0f);
    // Leaves 2 km/h of slack above the reverse limit, as the simulated speed may overshoot it a
    // little.
    EXPECT_LE(c.speed(), c.tuning().maxReverseSpeed + 2.0f);
}

TEST_F(CarControllerTest, LeavesTheGroundOffARampAndLandsOnAllFourWheels) {
    ground(scene());
    engine::SceneObject& ramp = scene().create("Ramp");
    // 12 m long, 15 degrees up towards +Z, its low edge flush with the ground.
    ramp.transform().setPosition({0.0f, 1.07f, 40.0f});
    // A negative angle about X lifts the +Z end, the far end for a car that drives towards +Z.
    ramp.transform().setEulerAngles({-15.0f, 0.0f, 0.0f});
    ramp.add<engine::BoxCollider>().size = {8.0f, 1.0f, 12.0f};
    engine::CarController& c = car(scene(), {0.0f, 0.6f, 0.0f}, HandlingPreset::Fun);
    seconds(1.0f);
    ASSERT_TRUE(c.allWheelsGrounded());

    c.setThrottle(1.0f);
    bool flew = false;
    bool landed = false;
    float peak = 0.0f;
    // At 0.02 s a step this allows 8 seconds, and the loop ends early once the car has landed.
    for (int i = 0; i < 400 && !landed; ++i) {
        steps(1);
        const bool none = !c.wheelGrounded(0) && !c.wheelGrounded(1) && !c.wheelGrounded(2) &&
                          !c.wheelGrounded(3);
        peak = std::max(peak, c.object().transform().position().y);
        // The ramp ends just before z = 46 (40 + 6 * cos 15° plus a little for its thickness), so
        // a wheel hop on the ramp or before it does not count as the jump.
        if (none && c.object().transform().position().z > 46.0f) flew = true;
        // Full contact counts as a landing only after a flight, otherwise the car on its run-up
        // would end the loop at once.
        if (flew && c.allWheelsGrounded()) landed = true;
    }
    EXPECT_TRUE(flew);
    // The upper edge of the ramp is about 3.1 m high, 1.07 + 0.5 * cos 15° + 6 * sin 15°, so the
    // car must really have gone up it.
    EXPECT_GT(peak, 3.0f);
    EXPECT_TRUE(landed);
    // Still upright after the landing.
    EXPECT_GT(c.object().transform().up().y, 0.9f);
}

// Keeps one tag for each trigger entry reported to its object, so a test can check both what was
// entered and how often.
class PadLog : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override { tags.push_back(other.tag()); }
    std::vector<std::string> tags;
};

TEST_F(CarControllerTest, TriggerPadUnderTheWheelsIsNotGround) {
    ground(scene());
    engine::SceneObject& pad = scene().create("Pad");
    pad.setTag("SavePoint");
    pad.transform().setPosition({0.0f, 0.0f, 0.0f});
    auto& box = pad.add<engine::BoxCollider>();
    // Tall enough that the body sits in it and the wheel rays start inside it.
    box.size = {10.0f, 1.6f, 10.0f};
    // Makes the pad report overlaps without holding anything up, and the wheel rays have to ignore
    // it in the same way.
    box.isTrigger = true;
    engine::CarController& onPad = car(scene(), {0.0f, 0.6f, 0.0f}, HandlingPreset::Racing);
    // The control car: 20 m to the side, well beyond the pad's half width of 5 m, so it rests on
    // plain ground.
    engine::CarController& offPad =
        car(scene(), {20.0f, 0.6f, 0.0f}, HandlingPreset::Racing, "Other");
    // Added before the first step, so that the entry into the pad is not missed.
    auto& log = onPad.object().add<PadLog>();
    seconds(2.0f);

    EXPECT_TRUE(onPad.allWheelsGrounded());
    // If the wheels took the pad for ground, this car would rest at a different height from the
    // control car.
    EXPECT_NEAR(onPad.object().transform().position().y, offPad.object().transform().position().y,
                0.01f);
    // Staying inside the pad for two seconds must still give a single entry. The assert also
    // guards the index below.
    ASSERT_EQ(log.tags.size(), 1u);
    EXPECT_EQ(log.tags[0], "SavePoint");
}

// Measures one preset at a time, each in a freshly loaded scene, so that ground and cars from an
// earlier measurement cannot affect the next.
class CarPresetTest : public CarFixture {
protected:
    // Straight-line speed after five seconds of full throttle.
    float topSpeed(HandlingPreset preset) {
        runtime->loadSceneNow("Empty");
        ground(scene());
        // Starting far back on the Z axis leaves a long run-up: the tiles reach from -280 to 280.
        engine::CarController& c = car(scene(), {0.0f, 0.6f, -150.0f}, preset);
        seconds(1.0f);
        c.setThrottle(1.0f);
        seconds(5.0f);
        return c.speed();
    }
    // Largest angle between heading and travel in a hard turn at 20 m/s.
    float slideAngle(HandlingPreset preset) {
        runtime->loadSceneNow("Empty");
        ground(scene());
        engine::CarController& c = car(scene(), {0.0f, 0.6f, -100.0f}, preset);
        seconds(1.0f);
        engine::RigidBody& body = *c.object().get<engine::RigidBody>();
        // Setting the velocity directly gives each preset the same entry speed, so differences in
        // acceleration do not colour the comparison.
        body.setVelocity({0.0f, 0.0f, 20.0f});
        c.setThrottle(0.5f);
        c.setSteer(1.0f);
        float worst = 0.0f;
        // 75 steps of 0.02 s cover a second and a half of the turn.
        for (int i = 0; i < 75; ++i) {
            steps(1);
            const engine::Transform& t = c.object().transform();
            const glm::vec3 v = body.velocity();
            // Near standstill the direction of travel is mostly noise, and one such step could
            // dominate the maximum.
            if (glm::length(v) < 3.0f) continue;
            const float side = std::abs(glm::dot(v, t.right()));
            const float ahead = std::abs(glm::dot(v, t.forward()));
            // With absolute values the angle stays within 0 to 90 degrees for slides to either
            // side: 3 m/s sideways and 4 m/s ahead give about 37 degrees.
            worst = std::max(worst, glm::degrees(std::atan2(side, ahead)));
        }
        return worst;
    }
};

TEST_F(CarPresetTest, PresetsAreDifferentTunings) {
    using engine::HandlingTuning;
    // Goes through the enum by number, 0 to 5, which makes 15 pairs. A preset with a higher value
    // is not compared until both bounds are raised.
    for (int a = 0; a <= 5; ++a) {
        for (int b = a + 1; b <= 5; ++b) {
            const HandlingTuning ta = HandlingTuning::forPreset(static_cast<HandlingPreset>(a));
            const HandlingTuning tb = HandlingTuning::forPreset(static_cast<HandlingPreset>(b));
            // One differing field out of the three is enough to tell two presets apart.
            EXPECT_TRUE(ta.engineAcceleration != tb.engineAcceleration ||
                        ta.maxSpeed != tb.maxSpeed || ta.frictionSlipRear != tb.frictionSlipRear)
                << a << " vs " << b;
        }
    }
    const HandlingTuning drift = HandlingTuning::forPreset(HandlingPreset::Drift);
    EXPECT_LT(drift.frictionSlipRear, drift.frictionSlipFront);
}

TEST_F(CarPresetTest, FunIsFasterThanSimulatorAndDriftSlidesMore) {
    const float simulator = topSpeed(HandlingPreset::Simulator);
    const float fun = topSpeed(HandlingPreset::Fun);
    // Both speeds are in km/h, so the gap has to be at least 30 km/h and not merely measurable.
    EXPECT_GT(fun, simulator + 30.0f) << "simulator " << simulator << " fun " << fun;

    const float racingSlide = slideAngle(HandlingPreset::Racing);
    const float driftSlide = slideAngle(HandlingPreset::Drift);
    EXPECT_GT(driftSlide, racingSlide * 1.5f)
        << "racing " << racingSlide << " drift " << driftSlide;
}

TEST_F(CarControllerTest, CustomPresetDrivesWithTheCarsOwnTuning) {
    ground(scene());
    engine::CarController& c = car(scene(), {0.0f, 0.6f, 0.0f}, HandlingPreset::Custom);
    // Changed after the preset was chosen but before the first step, so the car has to take up
    // values edited later than `setPreset`.
    c.customTuning.maxSpeed = 20.0f;
    seconds(1.0f);
    c.setThrottle(1.0f);
    seconds(4.0f);
    // The limit of 20 is in km/h like `speed()`; the band allows a small overshoot and still
    // demands that the car gets close to it.
    EXPECT_LT(c.speed(), 23.0f);
    EXPECT_GT(c.speed(), 15.0f);
}

TEST_F(CarControllerTest, CarsFollowTheSharedPresetWhenItChanges) {
    auto& settings = engine::ControllerSettings::Instance();
    EXPECT_EQ(&settings, &engine::ControllerSettings::Instance());
    settings.setMobileInputMode(engine::MobileInputMode::Tilt);
    EXPECT_EQ(engine::ControllerSettings::Instance().mobileInputMode(),
              engine::MobileInputMode::Tilt);

    ground(scene());
    // Set before the car exists, so that the car's own preset is the later choice and should
    // override it.
    settings.setBehaviorPreset(HandlingPreset::Simulator);
    engine::CarController& c = car(scene(), {0.0f, 0.6f, 0.0f}, HandlingPreset::Drift);
    steps(1);
    EXPECT_EQ(c.preset(), HandlingPreset::Drift);  // its own choice stands until the next change

    settings.setBehaviorPreset(HandlingPreset::Fun);
    // A car picks up a changed shared preset while stepping, so one step has to pass before the
    // check.
    steps(1);
    EXPECT_EQ(c.preset(), HandlingPreset::Fun);
    EXPECT_EQ(c.tuning().maxSpeed, engine::HandlingTuning::forPreset(HandlingPreset::Fun).maxSpeed);

    // A car made later starts on the shared preset.
    engine::SceneObject& later = scene().create("Later");
    later.add<engine::RigidBody>();
    // Read straight after the component is added, with no step in between: the starting preset is
    // taken at creation.
    EXPECT_EQ(later.add<engine::CarController>().preset(), HandlingPreset::Fun);

    settings.reset();
    EXPECT_EQ(settings.mobileInputMode(), engine::MobileInputMode::TouchButtons);
}

TEST_F(CarControllerTest, EngineSoundStaysInItsRangesAndRisesWithSpeed) {
    ground(scene());
    engine::CarController& c = car(scene(), {0.0f, 0.6f, 0.0f}, HandlingPreset::Racing);
    seconds(1.0f);
    const float idlePitch = c.engineSoundPitch();
    // A standing car idles at the bottom of its pitch range, and this value is the baseline for
    // the comparison under throttle.
    EXPECT_NEAR(idlePitch, c.minEngineSoundPitch, 0.05f);
    c.setThrottle(1.0f);
    seconds(3.0f);
    EXPECT_GT(c.engineSoundPitch(), idlePitch + 0.2f);
    EXPECT_LE(c.engineSoundPitch(), c.maxEngineSoundPitch);
    EXPECT_GT(c.engineSoundVolume(), c.minEngineSoundVolume);
    EXPECT_LE(c.engineSoundVolume(), c.maxEngineSoundVolume);

    // Sound off: silent ranges, re-initialised.
    c.minEngineSoundPitch = 0.0f;
    c.maxEngineSoundPitch = 1.0f;
    c.minEngineSoundVolume = 0.0f;
    c.maxEngineSoundVolume = 0.0f;
    c.reinitializeSounds();
    // A count of exactly 1 also shows that creating and driving the car did not add to it.
    EXPECT_EQ(c.soundReinitializations(), 1);
    // The throttle is still fully open and no step has run, so zero volume must follow from the
    // new range alone.
    EXPECT_EQ(c.engineSoundVolume(), 0.0f);
    EXPECT_GE(c.engineSoundPitch(), 0.0f);
    EXPECT_LE(c.engineSoundPitch(), 1.0f);
}

TEST_F(CarControllerTest, HiddenCarLeavesTheWorldAndDrivesAgainWhenShown) {
    ground(scene());
    engine::CarController& c = car(scene(), {0.0f, 0.6f, 0.0f}, HandlingPreset::Racing);
    seconds(1.0f);
    c.object().setActive(false);
    // Hiding takes the car out of the simulation at once, before another step runs.
    EXPECT_FALSE(c.ready());
    seconds(0.5f);
    c.object().setActive(true);
    // Set after the car is shown again, so the test does not rely on input surviving the time it
    // was hidden.
    c.setThrottle(1.0f);
    seconds(2.0f);
    EXPECT_TRUE(c.ready());
    EXPECT_GT(c.forwardSpeed(), 5.0f);
    c.object().destroy();
    // Steps once more before the search, so that the removal has had time to take effect.
    seconds(0.2f);
    EXPECT_EQ(scene().find("Car"), nullptr);
}

}  // namespace
