// The follow camera: glides behind its target, stops when it has none or is switched off.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CarScene.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/FollowCamera.h"

namespace {

using namespace vehicle_test;

// Checks where the follow camera goes, how it moves there, how wide its view is, and when it
// shakes or gives way to obstacles. The fixture makes a target facing +X and a camera placed well
// away from it, but leaves the camera without a target, so each test decides when following
// begins. Tests then run frames or physics steps and compare the camera object's transform with
// the spot it should reach. The pointers refer to objects owned by the scene, and `target` must
// not be used once a test has destroyed it.
class FollowCameraTest : public CarFixture {
protected:
    FollowCameraTest() {
        target = &scene().create("Target");
        target->transform().setPosition({10.0f, 0.0f, 5.0f});
        target->transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // facing +X
        cameraObject = &scene().create("Camera");
        cameraObject->transform().setPosition({-20.0f, 30.0f, 40.0f});
        camera = &cameraObject->add<engine::FollowCamera>();
        camera->distance = 15.0f;
        camera->height = 5.0f;
        camera->pitchAngle = 20.0f;
    }
    // The expected resting place, written out by hand: 15 behind a target at x = 10 that faces +X
    // gives x = -5, with the height of 5 added to its y of 0.
    glm::vec3 spot() const { return {10.0f - 15.0f, 5.0f, 5.0f}; }

    engine::SceneObject* target = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::FollowCamera* camera = nullptr;
};

TEST_F(FollowCameraTest, GlidesToTheSpotBehindTheTargetAndLooksDownAtIt) {
    camera->setTarget(target);
    EXPECT_TRUE(camera->hasTarget());
    EXPECT_EQ(camera->target(), target);
    // The wanted position is available at once, before a frame has moved the camera.
    EXPECT_NEAR(glm::distance(camera->desiredPosition(), spot()), 0.0f, 1e-4f);

    float last = glm::distance(cameraObject->transform().position(), spot());
    for (int i = 0; i < 20; ++i) {
        frames(3);
        const float now = glm::distance(cameraObject->transform().position(), spot());
        // Each group of three frames must bring the camera closer, so overshooting and swinging
        // back would fail even if it ended in the right place.
        EXPECT_LT(now, last);
        last = now;
    }
    frames(120);
    EXPECT_NEAR(glm::distance(cameraObject->transform().position(), spot()), 0.0f, 0.01f);
    const glm::vec3 view = cameraObject->transform().forward();
    EXPECT_GT(view.x, 0.9f);  // along the target's heading
    // The sine of the downward angle is the negated y of a unit view vector, which recovers the
    // `pitchAngle` of 20. At that pitch the x part is about 0.94, in line with the bound above.
    EXPECT_NEAR(glm::degrees(std::asin(-view.y)), 20.0f, 0.1f);
}

TEST_F(FollowCameraTest, StaysPutAfterDropTargetAndWhileDisabled) {
    camera->setTarget(target);
    frames(30);
    camera->dropTarget();
    EXPECT_FALSE(camera->hasTarget());
    const glm::vec3 dropped = cameraObject->transform().position();
    // Moves the former target far off, so a camera that still followed it would visibly leave its
    // place.
    target->transform().setPosition({50.0f, 0.0f, 50.0f});
    frames(30);
    EXPECT_EQ(cameraObject->transform().position(), dropped);

    camera->setTarget(target);
    // Disabled before a frame has run with the new target, so the camera should still be exactly
    // where it was dropped.
    camera->setEnabled(false);
    frames(30);
    EXPECT_EQ(cameraObject->transform().position(), dropped);
    // The target set while standing still is kept, so enabling the camera is enough to make it
    // move again.
    camera->setEnabled(true);
    frames(5);
    EXPECT_NE(cameraObject->transform().position(), dropped);
}

TEST_F(FollowCameraTest, ForgetsATargetThatWasDestroyed) {
    camera->setTarget(target);
    frames(5);
    target->destroy();
    // Gives the destruction time to take effect, after which the camera must have let go by
    // itself, with no call to `dropTarget`.
    frames(2);
    EXPECT_FALSE(camera->hasTarget());
    const glm::vec3 p = cameraObject->transform().position();
    frames(10);
    EXPECT_EQ(cameraObject->transform().position(), p);
}

// The same second of following at 30 and at 144 frames a second ends in about the same place.
TEST(FollowCameraSmoothing, PathDoesNotDependOnTheFrameRate) {
    // Each call builds a separate runtime, so both runs start from the same state. The log and the
    // preferences are declared before the runtime and therefore outlive it.
    const auto follow = [](double frameTime) {
        engine::Log log;
        engine::MemoryPreferenceStore prefs;
        engine::SceneRegistry scenes;
        scenes.add("Chase", [](engine::Scene&) {});
        engine::Runtime runtime(std::move(scenes), prefs, log);
        runtime.loadSceneNow("Chase");
        engine::Scene& s = runtime.activeScene();
        engine::SceneObject& target = s.create("Target");
        engine::SceneObject& cam = s.create("Camera");
        cam.transform().setPosition({30.0f, 10.0f, -30.0f});
        cam.add<engine::FollowCamera>().setTarget(&target);
        // Simulates half a second, rounded to whole frames: 15 frames at 30 a second and 72 at
        // 144.
        runtime.run(static_cast<int>(0.5 / frameTime + 0.5), frameTime);
        return cam.transform().position();
    };
    const glm::vec3 slow = follow(1.0 / 30.0);
    const glm::vec3 fast = follow(1.0 / 144.0);
    EXPECT_GT(glm::distance(slow, glm::vec3(30.0f, 10.0f, -30.0f)), 10.0f);  // it moved
    // The two runs may differ a little through their step size, but by far less than the 10 units
    // and more that the camera travels.
    EXPECT_LT(glm::distance(slow, fast), 0.6f);
}

TEST_F(FollowCameraTest, FieldOfViewWidensWithSpeedWithinTheLimits) {
    ground(scene());
    engine::CarController& c = car(scene(), {0.0f, 0.6f, -100.0f}, engine::HandlingPreset::Fun);
    camera->setTarget(&c.object());
    seconds(1.0f);
    EXPECT_NEAR(camera->fieldOfView(), camera->minimumFOV, 0.5f);
    c.setThrottle(1.0f);
    seconds(5.0f);
    EXPECT_GT(camera->fieldOfView(), camera->minimumFOV + 5.0f);
    EXPECT_LE(camera->fieldOfView(), camera->maximumFOV);

    // Nitro widens the upper limit and later puts it back to exactly 65.
    camera->maximumFOV = 80.0f;
    // The car is still at full throttle, so the view has room to grow past the former limit.
    seconds(2.0f);
    EXPECT_GT(camera->fieldOfView(), 65.0f);
    camera->maximumFOV = 65.0f;
    // A single frame has to be enough: the lowered limit applies at once and is not eased towards.
    frames(1);
    EXPECT_LE(camera->fieldOfView(), 65.0f);
}

TEST_F(FollowCameraTest, ViewWidensWithSpeedAndMoreWithTheBoost) {
    // A target flying at a steady speed: no ground, no gravity.
    auto& body = target->add<engine::RigidBody>();
    body.setUseGravity(false);
    auto& view = cameraObject->add<engine::Camera>();
    camera->setTarget(target);
    // The view goes from 55 at rest to 65 at 150 km/h in a straight line, so 75 km/h gives 60. A
    // boost adds 8 at either end, for 63 and 73.
    const struct {
        const char* what;
        float kmh;
        bool boost;
        float fovMin, fovMax;
    } cases[] = {
        {"standing", 0.0f, false, 54.9f, 55.1f},
        {"half the full-view speed", 75.0f, false, 59.0f, 61.0f},
        {"full-view speed", 150.0f, false, 64.9f, 65.1f},
        {"full-view speed on a boost", 150.0f, true, 72.9f, 73.1f},
        {"standing on a boost", 0.0f, true, 62.9f, 63.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Converts km/h to m/s: 150 / 3.6 is about 41.7. The velocity follows the target's own
        // heading, so it counts as forward speed.
        body.setVelocity(target->transform().forward() * (c.kmh / 3.6f));
        camera->setBoosting(c.boost);
        // The view eases towards its value, and the camera carries over from the previous row, so
        // it needs time to settle, downwards as well.
        seconds(4.0f);
        EXPECT_GE(camera->fieldOfView(), c.fovMin);
        EXPECT_LE(camera->fieldOfView(), c.fovMax);
        EXPECT_FLOAT_EQ(view.fieldOfView, camera->fieldOfView()) << "the picture widens too";
    }
}

TEST_F(FollowCameraTest, ShakesForAMomentOnACrashOrAHardLandingOnly) {
    ground(scene());
    camera->distance = 6.0f;
    camera->height = 2.5f;
    const struct {
        const char* what;
        float dropHeight;  // the car falls from here onto flat ground; 0: a crash
        bool shakes;
    } cases[] = {
        {"a crash", 0.0f, true},
        {"a hard landing from 6 m", 6.0f, true},
        {"a hop of 0.5 m", 0.5f, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::CarController& car =
            vehicle_test::car(scene(), {40.0f * static_cast<float>(n++), 0.7f, 0.0f},
                              engine::HandlingPreset::Fun, std::string("Car") + c.what);
        seconds(1.0f);  // settled on its wheels
        camera->setTarget(&car.object());
        // Skips the glide, so the distance measured later comes from the shake and not from a
        // camera still on its way.
        camera->snapToTarget();
        frames(5);
        // Settling on the wheels must not have set off a shake, or the result below would prove
        // nothing.
        ASSERT_FALSE(camera->shaking());
        if (c.dropHeight > 0.0f) {
            // Lifts the settled car straight up and lets it fall, so the landing has to be noticed
            // without a call to `shake`.
            car.object().transform().setPosition(car.object().transform().position() +
                                                 glm::vec3(0.0f, c.dropHeight, 0.0f));
        } else {
            camera->shake(0.4f);
        }
        float furthest = 0.0f;
        bool shook = false;
        for (int i = 0; i < 120; ++i) {
            frames(1);
            // Remembers a shake seen in any frame, as it may be over long before the loop ends.
            shook = shook || camera->shaking();
            if (camera->shaking()) {
                // Distance from the wanted position shows that the picture really moves, not just
                // that the flag is set.
                furthest = std::max(furthest, glm::distance(cameraObject->transform().position(),
                                                            camera->desiredPosition()));
            }
        }
        EXPECT_EQ(shook, c.shakes);
        if (c.shakes) {
            EXPECT_GT(furthest, 0.05f);
        }
        EXPECT_FALSE(camera->shaking()) << "over within two seconds";
        car.object().setActive(false);
    }
}

TEST_F(FollowCameraTest, ComesInFrontOfWhatStandsBetweenItAndTheCar) {
    ground(scene());
    engine::CarController& car =
        vehicle_test::car(scene(), {0.0f, 0.7f, 0.0f}, engine::HandlingPreset::Fun);
    seconds(1.0f);
    camera->distance = 8.0f;
    camera->height = 3.0f;
    // The camera wants to be near z = -8, y = 3. The wall at z -5.5..-4.5 stands in the line of
    // sight, while the deck (y -2..4, z -12..-6) and the bridge (y 2.9..3.5, z -10..-6) enclose
    // the spot itself.
    const struct {
        const char* what;
        glm::vec3 centre, size;
    } cases[] = {
        {"a wall behind the car", {0.0f, 2.0f, -5.0f}, {20.0f, 4.0f, 1.0f}},
        {"the deck rising behind it", {0.0f, 1.0f, -9.0f}, {20.0f, 6.0f, 6.0f}},
        {"a bridge over the spot", {0.0f, 3.2f, -8.0f}, {20.0f, 0.6f, 4.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& block = scene().create(c.what);
        block.transform().setPosition(c.centre);
        block.add<engine::BoxCollider>().size = c.size;
        frames(1);
        camera->setTarget(&car.object());
        // Checks the jump first and then a second of gliding, since both ways of placing the
        // camera have to respect obstacles.
        for (bool snapped : {true, false}) {
            if (snapped) {
                camera->snapToTarget();
            } else {
                frames(60);  // gliding in from where it stood
            }
            const glm::vec3 at = cameraObject->transform().position();
            // The corners are the centre minus and plus half the size. The strict comparisons
            // below let a camera exactly on a face count as outside.
            const glm::vec3 lo = c.centre - c.size * 0.5f;
            const glm::vec3 hi = c.centre + c.size * 0.5f;
            const bool inside =
                glm::all(glm::greaterThan(at, lo)) && glm::all(glm::lessThan(at, hi));
            EXPECT_FALSE(inside) << (snapped ? "snapped" : "glided");
            // Nothing solid between the camera and the point above the car.
            const glm::vec3 above = car.object().transform().position() + glm::vec3(0, 1.5f, 0);
            // Looks from the camera towards a point 1.5 m above the car, and stops 0.2 short of
            // it.
            const auto hit =
                world().raycast(at, glm::normalize(above - at), glm::distance(above, at) - 0.2f);
            // Compares against this block, so a ray that meets the car or the ground is not
            // counted as a failure.
            EXPECT_FALSE(hit && hit->collider && &hit->collider->object() == &block)
                << (snapped ? "snapped" : "glided");
        }
        // Clears the block and moves the camera far back, so the next case does not start from a
        // position that was already corrected.
        block.setActive(false);
        cameraObject->transform().setPosition({0.0f, 20.0f, -30.0f});
    }
}

}  // namespace
