// Scene-wide render state and the line renderer's points.
#include <gtest/gtest.h>

#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/RuntimeFixture.h"

namespace {

using RenderSettingsTest = testing_support::RuntimeFixture;

// Checks two pieces of render state against a running scene: the skybox held by RenderSettings,
// which a scene change resets, and the points of a LineRenderer, which worldPositions() converts
// on request.
TEST_F(RenderSettingsTest, EachSceneStartsWithThePlainBackground) {
    engine::RenderSettings& settings = engine::RenderSettings::of(*runtime);
    EXPECT_TRUE(settings.skybox.name.empty());
    settings.skybox = engine::Material{"sky_snow", glm::vec4(1.0f), "snow", {0.0f, 0.0f}};
    EXPECT_EQ(engine::RenderSettings::of(*runtime).skybox.name, "sky_snow");

    // A level's sky must not stay behind the next scene.
    runtime->loadScene("Empty");
    // The load is requested above and checked after a frame; the settings are then fetched afresh
    // instead of through the earlier reference.
    frames(1);
    EXPECT_TRUE(engine::RenderSettings::of(*runtime).skybox.name.empty());
}

TEST_F(RenderSettingsTest, LinePointsInLocalSpaceFollowTheObject) {
    engine::SceneObject& rope = scene().create("lineRendererObj");
    rope.transform().setPosition({10.0f, 0.0f, 0.0f});
    auto& line = rope.add<engine::LineRenderer>();
    line.positions = {{0.0f, 0.0f, 0.0f}, {0.0f, -5.0f, 0.0f}};

    EXPECT_EQ(line.worldPositions()[1], glm::vec3(0.0f, -5.0f, 0.0f));
    // World space is the default, so the object's x of 10 had no effect above. In local space it
    // is added: (0, -5, 0) becomes (10, -5, 0).
    line.useWorldSpace = false;
    EXPECT_EQ(line.worldPositions()[0], glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(line.worldPositions()[1], glm::vec3(10.0f, -5.0f, 0.0f));
}

}  // namespace
