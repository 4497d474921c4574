// Pinch zoom: the field of view moves by half the change in finger distance within [30, 60];
// an orthographic size never drops below 0.1.
#include <gtest/gtest.h>

#include "CamerasFixture.h"
#include "cameras/ZoomCam.h"
#include "platform/render/Camera.h"

namespace cameras_test {
namespace {

// Feeds made-up touches to the zoom component and reads the lens values of the camera it drives.
// Both sit on one object, but the component works through its camera pointer, which the fixture
// sets before any frame runs. The touches stay in place between frames, so stepping several frames
// repeats the same pinch each time.
class ZoomCamTest : public CamerasFixture {
protected:
    ZoomCamTest() {
        engine::SceneObject& o = make("customisationCamera");
        camera = &o.add<engine::Camera>();
        zoom = &o.add<game::ZoomCam>();
        zoom->camera = camera;
    }

    // Two fingers on a horizontal line that moved apart by `spread` pixels this frame.
    void pinch(float spread) {
        // The fingers are 200 pixels apart now. Taking the deltas away gives the earlier distance:
        // a spread of 10 means 190 before.
        engine::Touch left{{100.0f, 300.0f}, {-spread / 2.0f, 0.0f}, engine::TouchPhase::Moved};
        engine::Touch right{{300.0f, 300.0f}, {spread / 2.0f, 0.0f}, engine::TouchPhase::Moved};
        pointer().touches = {left, right};
    }

    engine::Camera* camera = nullptr;
    game::ZoomCam* zoom = nullptr;
};

struct ZoomCase {
    float fov;
    float spread;  // positive: fingers apart
    int frames;
    float expected;
};

class PerspectiveZoomTest : public ZoomCamTest, public ::testing::WithParamInterface<ZoomCase> {};

// A spread of 10 takes off 5 degrees a frame, so 45 reaches 30 after three frames and the
// remaining seven must leave it there.
TEST_P(PerspectiveZoomTest, FieldOfViewFollowsThePinchWithinItsLimits) {
    camera->fieldOfView = GetParam().fov;
    pinch(GetParam().spread);
    frames(GetParam().frames);
    EXPECT_FLOAT_EQ(camera->fieldOfView, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Pinches, PerspectiveZoomTest,
                         ::testing::Values(ZoomCase{45.0f, 10.0f, 1, 40.0f},   // spread: narrower
                                           ZoomCase{45.0f, -10.0f, 1, 50.0f},  // pinch in: wider
                                           ZoomCase{45.0f, 10.0f, 10, 30.0f},
                                           ZoomCase{45.0f, -10.0f, 10, 60.0f},
                                           ZoomCase{60.0f, 0.0f, 5, 60.0f}));

TEST_F(ZoomCamTest, OrthographicSizeStopsAtATenth) {
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->fieldOfView = 45.0f;
    pinch(4.0f);
    frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);
    frames(5);
    // Steps of 2 lead from 3 to 1 and then to the floor, since -1 is below it.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 0.1f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
}

TEST_F(ZoomCamTest, OnlyExactlyTwoFingersZoom) {
    camera->fieldOfView = 45.0f;
    pinch(10.0f);
    // A third touch makes the count wrong even though two fingers are still moving apart.
    pointer().touches.push_back(pointer().touches.front());
    frames(1);
    pointer().touches.resize(1);
    frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    pinch(10.0f);
    zoom->setEnabled(false);
    frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f) << "disabled with the customisation view";
}

}  // namespace
}  // namespace cameras_test
