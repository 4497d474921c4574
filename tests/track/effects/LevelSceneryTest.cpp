// The scenery the level files carry: lamp flares that face the camera and hide behind things,
// hammer ropes that follow the swinging head, and the finish banner's scrolling band.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "track/effects/Liner.h"
#include "track/effects/ScrollingTextures.h"
#include "track/effects/billboard_.h"
#include "track/effects/lightFlareEffect.h"

namespace {

class LevelSceneryTest : public testing_support::ContentFixture {
protected:
    // The camera stands at a known place before the level is built, and the 30 frames let flares,
    // hammers and banner get going before a test reads them.
    void SetUp() override {
        engine::SceneObject& eye = scene().create("camera");
        eye.transform().setPosition({0.0f, 25.0f, -6.0f});
        eye.add<engine::Camera>();
        camera = &eye;
        const auto level = load("All Levels/New/Level10");
        // A fatal failure in SetUp also skips the test body, so no test runs with root still null.
        ASSERT_TRUE(level);
        root = &scene().instantiate(*level, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        frames(30);
    }
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* root = nullptr;
};

TEST_F(LevelSceneryTest, LampFlaresFaceTheCameraAndShrinkBehindAWall) {
    const auto flares = scene().findComponents<game::lightFlareEffect>();
    ASSERT_GE(flares.size(), 4u);
    for (game::lightFlareEffect* flare : flares) {
        const engine::Transform& at = flare->object().transform();
        EXPECT_NE(flare->object().get<game::billboard_>(), nullptr);
        // Measured from each lamp's own position, as the lamps stand in different places and so
        // face the camera at different angles.
        const glm::vec3 towards = glm::normalize(camera->transform().position() - at.position());
        EXPECT_GT(glm::dot(at.forward(), towards), 0.999f);
        EXPECT_FLOAT_EQ(at.localScale().x, 1.0f) << "a clear view keeps the flare whole";
    }

    // A wall right in front of the camera hides every lamp.
    engine::SceneObject& wall = scene().create("wall");
    // Right in front of the camera, a single wall of 200 by 200 crosses the lines of sight of all
    // the lamps at once. It is only 0.2 thick, so the camera, one unit away, stays outside it.
    wall.transform().setPosition(camera->transform().position() + glm::vec3(0.0f, 0.0f, 1.0f));
    wall.add<engine::BoxCollider>().size = {200.0f, 200.0f, 0.2f};
    // The flare shrinks over several frames, so its scale is read only after it has had time to
    // reach zero.
    frames(20);
    for (game::lightFlareEffect* flare : flares) {
        EXPECT_TRUE(flare->goneZero);
        EXPECT_EQ(flare->object().transform().localScale(), glm::vec3(0.0f));
    }
}

TEST_F(LevelSceneryTest, HammerRopesRunFromThePivotToTheSwingingHead) {
    const auto ropes = scene().findComponents<game::Liner>();
    ASSERT_FALSE(ropes.empty());
    // Each rope must have found its hammer head from the level's text field; a rope without one
    // would make the dereferences below invalid.
    for (game::Liner* rope : ropes) {
        ASSERT_TRUE(rope->OtherObject) << rope->object().name();
        EXPECT_EQ(rope->OtherObject->name(), "head");
        ASSERT_TRUE(rope->line);
        EXPECT_FLOAT_EQ(rope->line->width, 0.15f);
    }
    game::Liner& rope = *ropes.front();
    // Copied by value, because the head moves on during the frames that follow.
    const glm::vec3 before = rope.OtherObject->transform().position();
    frames(30);
    const glm::vec3 after = rope.OtherObject->transform().position();
    EXPECT_GT(glm::distance(before, after), 0.1f) << "the hammer should be swinging";
    ASSERT_EQ(rope.line->positions.size(), 2u);
    // Point 1 is the head and point 0 the pivot. Comparing with the head's position after the last
    // frame also shows that the rope does not lag a frame behind the swing.
    EXPECT_LT(glm::distance(rope.line->positions[1], after), 1e-3f);
    EXPECT_LT(glm::distance(rope.line->positions[0], rope.object().transform().position()), 1e-3f);
}

TEST_F(LevelSceneryTest, FinishBannerScrollsItsChequers) {
    engine::SceneObject* banner = root->transform().find("EndPoint/banner");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->get<game::ScrollingTextures>(), nullptr);
    const auto* band = banner->get<engine::MeshRenderer>();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->texture, "checker");
    // The band has been scrolling since SetUp, so only the difference from here on can be
    // compared.
    const float before = band->textureOffset.x;
    frames(30);
    // The expected shift is 0.125, and anything from 0.095 to 0.155 passes, which leaves room for
    // a frame more or less.
    EXPECT_NEAR(band->textureOffset.x - before, 0.25f * 0.5f, 0.03f);
    EXPECT_EQ(band->textureOffset.y, 0.0f);
}

}  // namespace
