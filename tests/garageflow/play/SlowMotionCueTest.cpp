// The garage flow's slow-motion zones on a shipped level: the cue's letterbox bars and caption
// show while the camera flies out to the car, and go when it has flown back.
#include <gtest/gtest.h>

#include "garageflow/CompleteFail.h"
#include "garageflow/play/ShippedLevelFixture.h"
#include "platform/physics/RigidBody.h"

namespace {

using game::garageflow::CompleteFail;

class GarageSlowMotionCue : public testing_support::ShippedLevelFixture {};

TEST_F(GarageSlowMotionCue, ShowsWhileTheZonesShotRunsAndGoesAfter) {
    open(1, 45);  // mode 1, level 45: a slow-motion zone on its way
    runFor(kUntilHandover);
    engine::SceneObject* zone = scene().findWithTag("lerpcamtrue");
    ASSERT_NE(zone, nullptr);
    engine::SceneObject* top = scene().find("slowmotionbar.top", true);
    engine::SceneObject* bottom = scene().find("slowmotionbar.bottom", true);
    engine::SceneObject* caption = scene().find("slowmotioncaption", true);
    ASSERT_TRUE(top && bottom && caption);
    EXPECT_FALSE(top->activeInHierarchy());

    // Into the zone at speed, as driving on would.
    auto* body = car().get<engine::RigidBody>();
    const glm::vec3 along = zone->transform().forward();
    body->setKinematic(true);
    car().transform().setPositionAndRotation(
        zone->transform().position() - along * 8.0f + glm::vec3(0.0f, 0.5f, 0.0f),
        zone->transform().rotation());
    body->setKinematic(false);
    body->setVelocity(along * 12.0f);
    for (int i = 0; i < 120 && !CompleteFail::lerpBoolf; ++i)
        frames(1);
    ASSERT_TRUE(CompleteFail::lerpBoolf);
    runFor(0.4);
    EXPECT_TRUE(top->activeInHierarchy());
    EXPECT_TRUE(bottom->activeInHierarchy());
    EXPECT_TRUE(caption->activeInHierarchy());
    for (int i = 0; i < 60 * 10 && CompleteFail::lerpBoolf; ++i)
        frames(1);
    ASSERT_FALSE(CompleteFail::lerpBoolf);
    runFor(0.4);
    EXPECT_FALSE(top->activeInHierarchy());
    EXPECT_FALSE(caption->activeInHierarchy());
}

}  // namespace
