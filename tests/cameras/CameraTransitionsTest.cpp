// The attract cycle and the custom view: what is on screen at each moment of the 42 s cycle,
// and how the cancels and the custom cuts leave the cameras.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "CamerasFixture.h"
#include "cameras/camera_transitions.h"

namespace cameras_test {
namespace {

// Drives the showcase cycle and the custom view through their public calls and samples which
// cameras and which blank screen are active as game time passes. Both follow one pattern: the
// blank screen goes up, the cameras are swapped behind it, then it comes down. The constructor
// hands over all objects before the first frame, because startup is what hides them. The steps are
// chained delayed calls, so the cancel tests run well past the next due step to prove that nothing
// is left pending.
class CameraTransitionsTest : public CamerasFixture {
protected:
    CameraTransitionsTest() {
        showcase = makeAll("showcaseCamera", 4);
        custom = makeAll("customCamera", 3);
        mainCamera = make("Main Camera").ref();
        blank = make("blankScreen").ref();
        cycle = &make("cameraTransitions").add<game::camera_transitions>();
        cycle->cameras = showcase;
        cycle->custom_cameras = custom;
        cycle->Main_camera = mainCamera;
        cycle->blank_screen = blank;
        frames(1);
    }

    std::vector<Object> showcase, custom;
    Object mainCamera, blank;
    game::camera_transitions* cycle = nullptr;
};

TEST_F(CameraTransitionsTest, StartHidesEverythingButTheMainCamera) {
    EXPECT_EQ(game::camera_transitions::instance, cycle);
    EXPECT_EQ(shown(showcase), (std::vector<bool>(4, false)));
    EXPECT_EQ(shown(custom), (std::vector<bool>(3, false)));
    EXPECT_FALSE(blank->activeSelf());
    EXPECT_TRUE(mainCamera->activeSelf());
    EXPECT_EQ(cycle->cam_number, 0);
}

// Sampled away from every step, so frame rounding cannot move a sample across one.
struct Moment {
    // Seconds since the cycle started, not since the previous sample.
    double t;
    int showcaseOn;  // -1: none
    bool blankOn;
    bool mainOn;
};

// A cut to camera 1 reads: blank screen up by 11.5 s, camera swapped by 12.5 s, screen down by 14
// s. The samples from 43.5 s on repeat those from 1.5 s, exactly 42 s later, which shows that the
// cycle loops without bringing the main camera back.
TEST_F(CameraTransitionsTest, CycleCutsBetweenTheFourShowcaseCamerasEvery42Seconds) {
    const std::vector<Moment> moments = {
        {0.5, -1, true, true},   {1.5, 0, true, false},   {3.0, 0, false, false},
        {10.5, 0, false, false}, {11.5, 0, true, false},  {12.5, 1, true, false},
        {14.0, 1, false, false}, {19.5, 1, false, false}, {20.5, 1, true, false},
        {21.5, 2, true, false},  {23.0, 2, false, false}, {30.5, 2, false, false},
        {31.5, 2, true, false},  {32.5, 3, true, false},  {34.0, 3, false, false},
        {41.5, 3, false, false}, {42.5, 3, true, false},  {43.5, 0, true, false},
        {45.0, 0, false, false}, {53.5, 0, true, false},  {54.5, 1, true, false},
    };
    cycle->camera_transitions_start();
    double now = 0.0;
    // The moments must be in rising order, since the clock is advanced by the difference between
    // neighbours: from 1.5 to 3.0 it runs 1.5 s.
    for (const Moment& m : moments) {
        runFor(m.t - now);
        now = m.t;
        std::vector<bool> expected(4, false);
        if (m.showcaseOn >= 0) expected[static_cast<std::size_t>(m.showcaseOn)] = true;
        EXPECT_EQ(shown(showcase), expected) << "at " << m.t << " s";
        EXPECT_EQ(blank->activeSelf(), m.blankOn) << "at " << m.t << " s";
        EXPECT_EQ(mainCamera->activeSelf(), m.mainOn) << "at " << m.t << " s";
    }
}

// The blank screen goes up without any game time passing, but the swap to camera 0 waits for the
// clock. After resuming, 1.5 s is enough to reach it.
TEST_F(CameraTransitionsTest, CycleStandsStillWhileTheGameIsPaused) {
    cycle->camera_transitions_start();
    runtime->clock().setTimeScale(0.0f);
    runFor(5.0);
    EXPECT_EQ(shown(showcase), (std::vector<bool>(4, false)));
    EXPECT_TRUE(blank->activeSelf());
    runtime->clock().setTimeScale(1.0f);
    runFor(1.5);
    EXPECT_TRUE(showcase[0]->activeSelf());
}

// At 12.5 s the blank screen is up with its removal still queued. The cancel drops that step too,
// so the screen stays up, and 60 s is longer than a full cycle, so a surviving chain would have
// shown a camera.
TEST_F(CameraTransitionsTest, CancelAllShowsTheMainCameraAndLeavesTheBlankScreen) {
    cycle->camera_transitions_start();
    runFor(12.5);  // mid-cut into showcase camera 1
    cycle->cancel_allinvoke();
    EXPECT_TRUE(mainCamera->activeSelf());
    EXPECT_EQ(shown(showcase), (std::vector<bool>(4, false)));
    runFor(60.0);
    EXPECT_TRUE(blank->activeSelf()) << "the pending uncover went with the rest";
    EXPECT_EQ(shown(showcase), (std::vector<bool>(4, false)));
}

// Both calls freeze the picture as it is, without bringing the main camera back. After 5 s camera
// 0 is showing; 20 s later an unbroken chain would have moved on to camera 2.
TEST_F(CameraTransitionsTest, StopAndCustomCancelOnlyEndTheChain) {
    using Stop = std::function<void(game::camera_transitions&)>;
    const std::vector<Stop> stops = {
        [](game::camera_transitions& c) { c.stop_transtions(); },
        [](game::camera_transitions& c) { c.cancel_allinvoke_for_custom(); }};
    for (const Stop& stop : stops) {
        cycle->camera_transitions_start();
        runFor(5.0);
        stop(*cycle);
        runFor(20.0);
        EXPECT_EQ(shown(showcase), (std::vector<bool>{true, false, false, false}));
        EXPECT_FALSE(mainCamera->activeSelf());
        // Hides camera 0 and shows the main camera again, so the second stop starts from a clean
        // picture.
        cycle->cancel_allinvoke();
    }
}

// Starting twice leaves two chains running 0.5 s apart. One cancel has to end both, and 45 s
// covers a whole cycle of either.
TEST_F(CameraTransitionsTest, CancelClearsEverySecondChainAtOnce) {
    cycle->camera_transitions_start();
    runFor(0.5);
    cycle->camera_transitions_start();
    cycle->cancel_allinvoke();
    runFor(45.0);
    EXPECT_EQ(shown(showcase), (std::vector<bool>(4, false)));
}

// The wait ends between 9.8 s and 10.3 s. The normal opening follows, so camera 0 appears about a
// second after the blank screen, before 11.3 s.
TEST_F(CameraTransitionsTest, BackFromCustomisationRestartsTheCycleAfterTenSeconds) {
    cycle->camera_transitions_after_customization_back();
    runFor(9.8);
    EXPECT_FALSE(blank->activeSelf());
    runFor(0.5);
    EXPECT_TRUE(blank->activeSelf());
    runFor(1.0);
    EXPECT_TRUE(showcase[0]->activeSelf());
}

// Pairs the number given to custom_cam with the flags expected after the cut. Numbers 3 and -1 are
// outside the list of three and light no custom camera, though the main camera is hidden all the
// same.
struct CustomCase {
    int cam;
    std::vector<bool> custom;
};

class CustomViewTest : public CameraTransitionsTest,
                       public ::testing::WithParamInterface<CustomCase> {};

// Showcase camera 2 is switched on by hand to prove that the cut hides the showcase cameras as
// well. Going in, the main camera is still on at 0.5 s, off by 1.5 s, and the screen is clear by 3
// s. The way back takes the same time.
TEST_P(CustomViewTest, CutsInBehindTheBlankScreenAndBackOut) {
    showcase[2]->setActive(true);
    cycle->custom_cam(GetParam().cam);
    cycle->camera_custom_transition();
    EXPECT_TRUE(blank->activeSelf());
    runFor(0.5);
    EXPECT_TRUE(mainCamera->activeSelf());
    runFor(1.0);
    EXPECT_FALSE(mainCamera->activeSelf());
    EXPECT_EQ(shown(showcase), (std::vector<bool>(4, false)));
    EXPECT_EQ(shown(custom), GetParam().custom);
    EXPECT_TRUE(blank->activeSelf());
    runFor(1.5);
    EXPECT_FALSE(blank->activeSelf());

    cycle->back_camera_custom_transition();
    EXPECT_TRUE(blank->activeSelf());
    runFor(1.5);
    EXPECT_TRUE(mainCamera->activeSelf());
    EXPECT_EQ(shown(custom), (std::vector<bool>(3, false)));
    runFor(1.5);
    EXPECT_FALSE(blank->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(CamNumbers, CustomViewTest,
                         ::testing::Values(CustomCase{0, {true, false, false}},
                                           CustomCase{2, {false, false, true}},
                                           CustomCase{3, {false, false, false}},
                                           CustomCase{-1, {false, false, false}}));

// Only 0 hides the screen; a negative number shows it just as 1 does.
TEST_F(CameraTransitionsTest, BlankScreenSwitchFollowsItsArgument) {
    cycle->banks_screen(1);
    EXPECT_TRUE(blank->activeSelf());
    cycle->banks_screen(0);
    EXPECT_FALSE(blank->activeSelf());
    cycle->banks_screen(-3);
    EXPECT_TRUE(blank->activeSelf());
}

// The cycle's list is cut to two while the test keeps all four, so the 45 s run passes the steps
// for cameras 2 and 3 with no entry to switch on. Those two stay off from startup.
TEST_F(CameraTransitionsTest, MissingObjectsDoNothing) {
    cycle->Main_camera = nullptr;
    cycle->blank_screen = nullptr;
    cycle->cameras.resize(2);
    cycle->camera_transitions_start();
    runFor(45.0);
    cycle->camera_custom_transition();
    runFor(3.0);
    cycle->cancel_allinvoke();
    EXPECT_EQ(shown(showcase), (std::vector<bool>(4, false)));
}

}  // namespace
}  // namespace cameras_test
