// The menu rig: which camera and markers show after a switch, and which camera goes back to
// its rest pose a moment later.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "CamerasFixture.h"
#include "cameras/Camera_system.h"
#include "cameras/MyCamera.h"

namespace cameras_test {
namespace {

// Builds a rig of three cameras, three markers and two rest poses, calls the rig's methods
// directly and reads back active flags, positions and orbit speed. The constructor wires the rig
// before the first frame, so its startup sees full lists. Delays are checked by sampling just
// before and just after they end. The three positions lie far apart, so a camera left at kAway
// cannot pass for one put back to rest.
const glm::vec3 kRest0{1.0f, 2.0f, 3.0f};
const glm::vec3 kRest1{-4.0f, 5.0f, 6.0f};
const glm::vec3 kAway{50.0f, 50.0f, 50.0f};

class CameraSystemTest : public CamerasFixture {
protected:
    // The markers are switched off before the first frame, so the one found on afterwards was lit
    // by the rig. The orbit sits on camera 0 alone, which is why camera 1 stays exactly where a
    // test puts it.
    CameraSystemTest() {
        cameras = makeAll("rigCamera", 3);
        points = makeAll("centerPoint", 3);
        rests = makeAll("restPose", 2);
        rests[0]->transform().setPosition(kRest0);
        rests[0]->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        rests[1]->transform().setPosition(kRest1);
        rests[1]->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
        for (const Object& p : points)
            p->setActive(false);

        orbit = &cameras[0]->add<game::MyCamera>();
        rig = &make("cameraSystemObj").add<game::Camera_system>();
        rig->cameras = cameras;
        rig->centers_points = points;
        rig->camera_rotations = rests;
        frames(1);
    }

    void moveAway(int camera) {
        cameras[static_cast<std::size_t>(camera)]->transform().setPosition(kAway);
    }
    glm::vec3 at(int camera) const {
        return cameras[static_cast<std::size_t>(camera)]->transform().position();
    }

    std::vector<Object> cameras, points, rests;
    game::MyCamera* orbit = nullptr;
    game::Camera_system* rig = nullptr;
};

TEST_F(CameraSystemTest, StartShowsCameraZeroStillWithItsMarker) {
    EXPECT_EQ(game::Camera_system::instance, rig);
    EXPECT_EQ(shown(cameras), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shown(points), (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(orbit->speed, 0.0f);
}

// Expected result of one switch from the start state. In the row for camera 2, marker 0 stays on
// beside marker 2, because it was lit at startup and that switch does not clear it.
struct SwitchCase {
    int cam;
    std::vector<bool> cameras;
    std::vector<bool> points;
    int returned;  // the camera put back to rest 1.1 s later
    int untouched;
};

class CameraSwitchTest : public CameraSystemTest,
                         public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CameraSwitchTest, ShowsOneCameraThenReturnsTheOtherToRest) {
    const SwitchCase& c = GetParam();
    moveAway(0);
    moveAway(1);
    rig->all_camera_transitions(c.cam);
    EXPECT_EQ(shown(cameras), c.cameras);
    EXPECT_EQ(shown(points), c.points);
    EXPECT_EQ(rig->cam_number, c.cam);

    runFor(1.0);
    EXPECT_EQ(at(c.returned), kAway) << "back to rest only after 1.1 s";

    runFor(0.2);
    const glm::vec3 rest = c.returned == 0 ? kRest0 : kRest1;
    EXPECT_NEAR(glm::distance(at(c.returned), rest), 0.0f, 1e-4f);
    const float restYaw = c.returned == 0 ? 90.0f : 180.0f;
    EXPECT_NEAR(cameras[static_cast<std::size_t>(c.returned)]->transform().eulerAngles().y, restYaw,
                1e-3f);
    // Camera 0 may be circling again by now, so only its rest pose is checked.
    const glm::vec3 otherRest = c.untouched == 0 ? kRest0 : kRest1;
    EXPECT_GT(glm::distance(at(c.untouched), otherRest), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cams, CameraSwitchTest,
    ::testing::Values(SwitchCase{1, {false, true, false}, {false, true, false}, 0, 1},
                      SwitchCase{0, {true, false, false}, {true, false, false}, 1, 0},
                      // The third marker stands for every other camera; camera 1 is reset.
                      SwitchCase{2, {false, false, true}, {true, false, true}, 1, 0}));

// The 2 s run is longer than the orbit's start delay, so a start left pending by the switch would
// show up as speed 4.
TEST_F(CameraSystemTest, SwitchingToCameraOneStopsTheOrbitAtOnce) {
    rig->rotation_start();
    ASSERT_FLOAT_EQ(orbit->speed, 4.0f);
    rig->all_camera_transitions(1);
    EXPECT_FLOAT_EQ(orbit->speed, 0.0f);
    runFor(2.0);
    EXPECT_FLOAT_EQ(orbit->speed, 0.0f);
}

// The samples at 0.3 s and 0.4 s bracket the delayed start.
TEST_F(CameraSystemTest, SwitchingBackToCameraZeroRestartsTheOrbitAfterADelay) {
    rig->all_camera_transitions(1);
    rig->all_camera_transitions(0);
    runFor(0.3);
    EXPECT_FLOAT_EQ(orbit->speed, 0.0f);
    runFor(0.1);
    EXPECT_FLOAT_EQ(orbit->speed, 4.0f);
}

// store_back acts at once, setting speed 0 and the exact rest position, but does not cancel the
// start queued by play_button. That start still fires by 0.4 s after the press, 0.2 s after
// store_back.
TEST_F(CameraSystemTest, StoreBackBeforeThePendingStartIsOverruledByIt) {
    rig->play_button();
    runFor(0.2);
    moveAway(0);
    rig->store_back();
    EXPECT_FLOAT_EQ(orbit->speed, 0.0f);
    EXPECT_EQ(at(0), kRest0);
    runFor(0.2);
    EXPECT_FLOAT_EQ(orbit->speed, 4.0f);
}

// A time scale of 0 freezes the wait, so the second spent paused counts for nothing and the start
// comes within 0.4 s of resuming.
TEST_F(CameraSystemTest, WaitsStandStillWhileTheGameIsPaused) {
    rig->play_button();
    runtime->clock().setTimeScale(0.0f);
    runFor(1.0);
    EXPECT_FLOAT_EQ(orbit->speed, 0.0f);
    runtime->clock().setTimeScale(1.0f);
    runFor(0.4);
    EXPECT_FLOAT_EQ(orbit->speed, 4.0f);
}

// Switching to camera 2 would use marker 2 and rest pose 1, and both are gone from the lists here.
// The cameras still switch, and camera 1 stays put past the 1.1 s mark.
TEST_F(CameraSystemTest, MissingRestPosesAndMarkersDoNothing) {
    rig->camera_rotations.clear();
    rig->centers_points.resize(1);
    moveAway(1);
    rig->all_camera_transitions(2);
    runFor(1.5);
    EXPECT_EQ(at(1), kAway);
    EXPECT_EQ(shown(cameras), (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace cameras_test
