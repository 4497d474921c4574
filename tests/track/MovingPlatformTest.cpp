// The lift deck: where it is in its round, that it keeps its place on game time (standing still
// while the game is paused), and that the level's fields reach it.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "support/RuntimeFixture.h"
#include "track/MovingPlatform.h"
#include "track/TrackComponents.h"

namespace {

using game::MovingPlatform;

// A round of 1 s at home, 2 s rising, 0.5 s up and 2 s coming down: 5.5 s.
TEST(MovingPlatformRoundTest, RestsAtBothEndsAndEasesBetween) {
    struct Case {
        double t;
        float share;
    };
    const Case cases[] = {
        {0.0, 0.0f},  {0.99, 0.0f},  // at home
        {2.0, 0.5f},                 // half way up, at the middle of the move
        {3.0, 1.0f},  {3.49, 1.0f},  // up
        {4.5, 0.5f},                 // half way down
        {5.5, 0.0f},  {6.4, 0.0f},   // home again: the next round
        {-5.0, 0.0f},                // before the start counts back into the round before
        {-3.5, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(MovingPlatform::shareAt(c.t, 2.0f, 1.0f, 0.5f), c.share, 1e-4f);
    }
    // Evenly faster, then evenly slower: a tenth of the move's time covers a fiftieth of it.
    EXPECT_NEAR(MovingPlatform::shareAt(1.2, 2.0f, 1.0f, 0.5f), 0.02f, 1e-4f);
    EXPECT_NEAR(MovingPlatform::shareAt(2.8, 2.0f, 1.0f, 0.5f), 0.98f, 1e-4f);
}

// A move too quick for a car to stay on the deck takes as long as a steady lift needs.
TEST(MovingPlatformRoundTest, NoMoveSpeedsTheDeckUpFasterThanACarCanStayOnIt) {
    EXPECT_FLOAT_EQ(MovingPlatform::moveTimeFor(6.0f, 1.0f), 2.0f);  // 6 m: 3 m each half
    EXPECT_FLOAT_EQ(MovingPlatform::moveTimeFor(-6.0f, 1.0f), 2.0f);
    EXPECT_FLOAT_EQ(MovingPlatform::moveTimeFor(1.5f, 2.5f), 2.5f);  // slow enough as given
    const float t = MovingPlatform::moveTimeFor(5.0f, 0.5f);
    // The peak of a move speeding up evenly then slowing down: 4 distance / time^2.
    EXPECT_LE(4.0f * 5.0f / (t * t), MovingPlatform::kMaxAcceleration + 1e-4f);
}

class MovingPlatformTest : public testing_support::RuntimeFixture {
protected:
    MovingPlatform& lift(const glm::vec3& at) {
        engine::SceneObject& o = scene().create("lift");
        o.transform().setPosition(at);
        auto& p = o.add<MovingPlatform>();
        p.travel = {0.0f, 1.5f, 0.0f};  // 1 s a move is steady enough for it
        p.moveTime = 1.0f;
        p.restHome = 1.0f;
        p.restAway = 1.0f;
        return p;
    }
};

TEST_F(MovingPlatformTest, RisesByItsTravelAndComesBackOnGameTime) {
    MovingPlatform& p = lift({2.0f, 20.0f, 5.0f});
    const auto height = [&] { return p.object().transform().position().y; };
    runFor(0.9);
    EXPECT_NEAR(height(), 20.0f, 1e-3f);
    runFor(1.6);  // 2.5 s in: up
    EXPECT_NEAR(height(), 21.5f, 1e-3f);
    EXPECT_NEAR(p.object().transform().position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.object().transform().position().z, 5.0f, 1e-5f);

    // Paused at the top of the move down: it stays where it is.
    runFor(0.8);  // 3.3 s in: coming down
    const float paused = height();
    EXPECT_GT(paused, 20.1f);
    EXPECT_LT(paused, 21.4f);
    runtime->clock().setTimeScale(0.0f);
    runFor(2.0);
    EXPECT_EQ(height(), paused);
    runtime->clock().setTimeScale(1.0f);
    runFor(1.0);  // 4.3 s of game time: home
    EXPECT_NEAR(height(), 20.0f, 1e-3f);
}

TEST_F(MovingPlatformTest, ThePhaseStartsItPartWayThroughItsRound) {
    MovingPlatform& p = lift({0.0f, 10.0f, 0.0f});
    p.phase = 2.0f;  // already up
    frames(2);
    EXPECT_NEAR(p.object().transform().position().y, 11.5f, 1e-3f);
}

TEST_F(MovingPlatformTest, LevelFilesSetItsFields) {
    engine::ComponentRegistry registry;
    game::registerTrackComponents(registry);
    const nlohmann::json fields = {{"travel", {0, 5, 1}},
                                   {"moveTime", 1.2},
                                   {"restHome", 3.5},
                                   {"restAway", 0.8},
                                   {"phase", 2.25}};
    ASSERT_EQ(registry.validate("MovingPlatform", fields), "");
    EXPECT_NE(registry.validate("MovingPlatform", {{"travel", 4}}), "");
    auto& p = dynamic_cast<MovingPlatform&>(
        registry.create(scene().create("lift"), "MovingPlatform", fields));
    EXPECT_EQ(p.travel, glm::vec3(0, 5, 1));
    EXPECT_EQ(p.moveTime, 1.2f);
    EXPECT_EQ(p.restHome, 3.5f);
    EXPECT_EQ(p.restAway, 0.8f);
    EXPECT_EQ(p.phase, 2.25f);
}

}  // namespace
