// The light flare: what blocks its view, and how its scale change runs frame by frame.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "support/RuntimeFixture.h"
#include "track/effects/lightFlareEffect.h"

namespace {

constexpr double kFrame = 0.05;

// A flare at the origin looking down +z at a camera 10 units away, with a wall that can stand
// anywhere along the way.
class LightFlareTest : public testing_support::RuntimeFixture {
protected:
    LightFlareTest() {
        engine::SceneObject& camera = scene().create("camera");
        camera.transform().setPosition({0, 0, 10});
        camera.add<engine::Camera>();
        wall = &scene().create("wall");
        wall->add<engine::BoxCollider>().size = {4, 4, 0.5f};
        wall->setActive(false);
        engine::SceneObject& flareObject = scene().create("flare");
        flare = &flareObject.add<game::lightFlareEffect>();
    }

    void placeWall(std::optional<glm::vec3> at) {
        wall->setActive(at.has_value());
        if (at) wall->transform().setPosition(*at);
    }
    float scale() const { return flare->object().transform().localScale().x; }
    void setScale(float s) { flare->object().transform().setLocalScale(glm::vec3(s)); }
    void frame() { runtime->frame(kFrame); }

    engine::SceneObject* wall = nullptr;
    game::lightFlareEffect* flare = nullptr;
};

TEST_F(LightFlareTest, FirstFrameDecidesByWhatTheRayMeets) {
    struct Case {
        const char* label;
        float startScale;
        std::optional<glm::vec3> wallAt;
        float scaleAfter;
        bool goneZero;
        bool inTransition;
    };
    const Case cases[] = {
        {"clear view, full flare stays", 1.0f, std::nullopt, 1.0f, false, false},
        {"clear view, zero flare grows though never blocked", 0.0f, std::nullopt, 0.25f, false,
         true},
        {"wall between, full flare shrinks", 1.0f, glm::vec3{0, 0, 5}, 0.75f, true, true},
        {"wall between, zero flare has nothing to lose", 0.0f, glm::vec3{0, 0, 5}, 0.0f, true,
         false},
        {"wall behind the camera is out of reach", 1.0f, glm::vec3{0, 0, 14}, 1.0f, false, false},
        {"wall behind the flare is not along its forward", 1.0f, glm::vec3{0, 0, -5}, 1.0f, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        flare->goneZero = false;
        flare->inTransition = false;
        flare->stopAllSequences();
        setScale(c.startScale);
        placeWall(c.wallAt);
        frame();
        EXPECT_NEAR(scale(), c.scaleAfter, 1e-5f);
        EXPECT_EQ(flare->goneZero, c.goneZero);
        EXPECT_EQ(flare->inTransition, c.inTransition);
    }
}

TEST_F(LightFlareTest, ChangeCoversAQuarterMoreOfWhatIsLeftEachFrameAndEndsInTheFifth) {
    struct Case {
        const char* label;
        float startScale;
        std::optional<glm::vec3> wallAt;
        std::vector<float> scales;  // after frames 1 to 4; exact target from then on
        float target;
    };
    // 25 %, 50 %, 75 % and 100 % of the remaining distance.
    const Case cases[] = {
        {"shrinking", 1.0f, glm::vec3{0, 0, 5}, {0.75f, 0.375f, 0.09375f, 0.0f}, 0.0f},
        {"growing", 0.0f, std::nullopt, {0.25f, 0.625f, 0.90625f, 1.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        setScale(c.startScale);
        placeWall(c.wallAt);
        for (std::size_t i = 0; i < c.scales.size(); ++i) {
            frame();
            EXPECT_NEAR(scale(), c.scales[i], 1e-5f) << "frame " << i + 1;
            EXPECT_TRUE(flare->inTransition) << "frame " << i + 1;
        }
        EXPECT_FLOAT_EQ(flare->rate, 5.0f);
        frame();
        EXPECT_EQ(scale(), c.target);
        EXPECT_FALSE(flare->inTransition);
        EXPECT_FALSE(runtime->sequences().isRunning(*flare, "ChangeScale_"));
    }
}

TEST_F(LightFlareTest, BlockedWhileGrowingBackFinishesGrowingThenShrinks) {
    setScale(0.0f);
    frame();  // starts growing
    placeWall(glm::vec3{0, 0, 5});
    for (int i = 0; i < 4; ++i)
        frame();  // growing runs out, blocking ignored
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FALSE(flare->inTransition);
    EXPECT_TRUE(flare->goneZero);

    frame();  // the ray still hits: now it shrinks
    EXPECT_NEAR(scale(), 0.75f, 1e-5f);
    EXPECT_TRUE(flare->inTransition);
}

TEST_F(LightFlareTest, UnblockedAfterShrinkingGrowsBackAndClearsGoneZero) {
    placeWall(glm::vec3{0, 0, 5});
    for (int i = 0; i < 5; ++i)
        frame();
    ASSERT_EQ(scale(), 0.0f);
    placeWall(std::nullopt);
    frame();
    EXPECT_NEAR(scale(), 0.25f, 1e-5f);
    EXPECT_FALSE(flare->goneZero);
}

TEST_F(LightFlareTest, CurveShapesTheChangeAndIsClampedToWholeWay) {
    // Twice the progress: half-way after the first frame, whole way (not past it) after the second.
    flare->curve_ = engine::Curve::linear(0.0f, 0.0f, 1.0f, 2.0f);
    placeWall(glm::vec3{0, 0, 5});
    frame();
    EXPECT_NEAR(scale(), 0.5f, 1e-5f);
    frame();
    EXPECT_EQ(scale(), 0.0f);
}

TEST_F(LightFlareTest, HiddenMidChangeDecidesAgainWhenShownAgain) {
    placeWall(glm::vec3{0, 0, 5});
    frame();
    flare->object().setActive(false);
    frame();
    flare->object().setActive(true);
    placeWall(std::nullopt);
    frame();
    // Stopped at 0.75 by the hide, it now grows again from there instead of ignoring the view.
    EXPECT_TRUE(flare->inTransition);
    EXPECT_NEAR(scale(), 0.75f + 0.25f * 0.25f, 1e-5f);
}

}  // namespace
