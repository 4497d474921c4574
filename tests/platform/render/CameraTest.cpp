// Which camera the renderer draws through.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/RuntimeFixture.h"

namespace {

using CameraTest = testing_support::RuntimeFixture;

// Builds small sets of cameras and checks which one engine::Camera::main() returns. A table row
// lists the cameras to create in order; the parameterised test turns the row into scene objects,
// runs one frame and compares the name of the chosen object. The rows fix the ranking: greatest
// depth, then the tag, then creation order, with disabled and hidden cameras left out. A separate
// test hides the current camera after the frame and asks again.
struct CameraSetup {
    const char* name;
    float depth;
    bool tagged = false;  // "MainCamera"
    bool enabled = true;
    bool shown = true;
    bool survivor = false;
};

struct MainCameraCase {
    const char* label;
    std::vector<CameraSetup> cameras;  // in creation order
    const char* expected;              // nullptr: no main camera
    friend void PrintTo(const MainCameraCase& c, std::ostream* os) { *os << c.label; }
};

class MainCameraTest : public testing_support::RuntimeFixture,
                       public ::testing::WithParamInterface<MainCameraCase> {};

TEST_P(MainCameraTest, PicksTheDeepestThenTheTaggedThenTheFirst) {
    for (const CameraSetup& setup : GetParam().cameras) {
        // A survivor goes into the runtime's persistent scene, so its row shows that the search
        // covers both scenes: menuRig at depth 3 beats level at depth 0.
        engine::Scene& in = setup.survivor ? runtime->persistentScene() : scene();
        engine::SceneObject& o = in.create(setup.name);
        auto& camera = o.add<engine::Camera>();
        camera.depth = setup.depth;
        camera.setEnabled(setup.enabled);
        if (setup.tagged) o.setTag("MainCamera");
        o.setActive(setup.shown);
    }
    frames(1);
    engine::Camera* main = engine::Camera::main(*runtime);
    // With no usable camera the result is null, so these rows must return before the dereference
    // below.
    if (!GetParam().expected) {
        EXPECT_EQ(main, nullptr);
        return;
    }
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->object().name(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Casts, MainCameraTest,
    ::testing::Values(
        MainCameraCase{"none", {}, nullptr},
        MainCameraCase{"deeperBeatsTagged", {{"tagged", 0, true}, {"deep", 1}}, "deep"},
        MainCameraCase{"taggedBreaksATie", {{"a", 0}, {"b", 0, true}, {"c", 0}}, "b"},
        MainCameraCase{"firstCreatedBreaksATie", {{"a", 2}, {"b", 2}}, "a"},
        MainCameraCase{"firstTaggedOfTwo", {{"a", 0, true}, {"b", 0, true}}, "a"},
        MainCameraCase{"disabledSkipped", {{"off", 5, true, false}, {"on", 0}}, "on"},
        MainCameraCase{"hiddenSkipped", {{"hidden", 5, true, true, false}, {"shown", -1}}, "shown"},
        MainCameraCase{"allHidden", {{"hidden", 0, true, true, false}}, nullptr},
        MainCameraCase{
            "survivorCounts", {{"level", 0}, {"menuRig", 3, false, true, true, true}}, "menuRig"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CameraTest, MainCameraChangesWhenTheCurrentOneIsHidden) {
    engine::SceneObject& follow = scene().create("mainCamera");
    follow.add<engine::Camera>().depth = 1;
    engine::SceneObject& intro = scene().create("introCam");
    // The depth stays at its default, which must not exceed 1 or this camera would win the first
    // check.
    intro.add<engine::Camera>();
    frames(1);
    EXPECT_EQ(&engine::Camera::main(*runtime)->object(), &follow);
    follow.setActive(false);
    // No frame runs after the hiding, so main() has to see the change at once.
    EXPECT_EQ(&engine::Camera::main(*runtime)->object(), &intro);
}

}  // namespace
