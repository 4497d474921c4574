// The follow camera: glides behind its target, stops when it has none or is switched off.
#include <memory>

#include <gtest/gtest.h>

#include "CarScene.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/vehicle/FollowCamera.h"

namespace {

using namespace vehicle_test;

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
    glm::vec3 spot() const { return {10.0f - 15.0f, 5.0f, 5.0f}; }

    engine::SceneObject* target = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::FollowCamera* camera = nullptr;
};

TEST_F(FollowCameraTest, GlidesToTheSpotBehindTheTargetAndLooksDownAtIt) {
    camera->setTarget(target);
    EXPECT_TRUE(camera->hasTarget());
    EXPECT_EQ(camera->target(), target);
    EXPECT_NEAR(glm::distance(camera->desiredPosition(), spot()), 0.0f, 1e-4f);

    float last = glm::distance(cameraObject->transform().position(), spot());
    for (int i = 0; i < 20; ++i) {
        frames(3);
        const float now = glm::distance(cameraObject->transform().position(), spot());
        EXPECT_LT(now, last);
        last = now;
    }
    frames(120);
    EXPECT_NEAR(glm::distance(cameraObject->transform().position(), spot()), 0.0f, 0.01f);
    const glm::vec3 view = cameraObject->transform().forward();
    EXPECT_GT(view.x, 0.9f);  // along the target's heading
    EXPECT_NEAR(glm::degrees(std::asin(-view.y)), 20.0f, 0.1f);
}

TEST_F(FollowCameraTest, StaysPutAfterDropTargetAndWhileDisabled) {
    camera->setTarget(target);
    frames(30);
    camera->dropTarget();
    EXPECT_FALSE(camera->hasTarget());
    const glm::vec3 dropped = cameraObject->transform().position();
    target->transform().setPosition({50.0f, 0.0f, 50.0f});
    frames(30);
    EXPECT_EQ(cameraObject->transform().position(), dropped);

    camera->setTarget(target);
    camera->setEnabled(false);
    frames(30);
    EXPECT_EQ(cameraObject->transform().position(), dropped);
    camera->setEnabled(true);
    frames(5);
    EXPECT_NE(cameraObject->transform().position(), dropped);
}

TEST_F(FollowCameraTest, ForgetsATargetThatWasDestroyed) {
    camera->setTarget(target);
    frames(5);
    target->destroy();
    frames(2);
    EXPECT_FALSE(camera->hasTarget());
    const glm::vec3 p = cameraObject->transform().position();
    frames(10);
    EXPECT_EQ(cameraObject->transform().position(), p);
}

// The same second of following at 30 and at 144 frames a second ends in about the same place.
TEST(FollowCameraSmoothing, PathDoesNotDependOnTheFrameRate) {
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
        runtime.run(static_cast<int>(0.5 / frameTime + 0.5), frameTime);
        return cam.transform().position();
    };
    const glm::vec3 slow = follow(1.0 / 30.0);
    const glm::vec3 fast = follow(1.0 / 144.0);
    EXPECT_GT(glm::distance(slow, glm::vec3(30.0f, 10.0f, -30.0f)), 10.0f);  // it moved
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
    seconds(2.0f);
    EXPECT_GT(camera->fieldOfView(), 65.0f);
    camera->maximumFOV = 65.0f;
    frames(1);
    EXPECT_LE(camera->fieldOfView(), 65.0f);
}

}  // namespace
