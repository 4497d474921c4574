// The guided level's hints on its shipped level, met by a player on the keyboard: the first
// goes once gas is given, the brake hint once the brake is, and no hint stays over a result.
#include <gtest/gtest.h>

#include "garageflow/play/ShippedLevelFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace {

using engine::Key;

class GuidedHintsTest : public testing_support::ShippedLevelFixture {
protected:
    bool hint(int i) {
        return gm().demosettingssubpanels[static_cast<std::size_t>(i)]->activeInHierarchy();
    }
    // Runs until `done` holds, for at most `seconds`.
    template <class F>
    bool runUntil(double seconds, F done) {
        for (double t = 0; t < seconds && !done(); t += 0.1)
            runFor(0.1);
        return done();
    }
};

TEST_F(GuidedHintsTest, GasThenBrakeTakeTheHintsAway) {
    open(1, 1, true);
    runFor(kUntilHandover);
    ASSERT_TRUE(hint(0));

    input().setKeyHeld(Key::Up, true);
    runFor(0.1);
    EXPECT_FALSE(hint(0)) << "the gas hint stays while the player gives gas";
    runFor(4.7);
    EXPECT_FALSE(hint(1)) << "the brake hint comes 5 s after the first gas";
    runFor(0.4);
    input().setKeyHeld(Key::Up, false);
    EXPECT_FALSE(hint(0));
    EXPECT_TRUE(hint(1));
    EXPECT_FLOAT_EQ(timeScale(), 0.0001f);

    holdKey(Key::Down, 0.1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(hint(i)) << i;
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(GuidedHintsTest, AFallOffTheTrackShowsTheFailPanelWithoutTheHint) {
    open(1, 1, true);
    runFor(kUntilHandover);
    ASSERT_TRUE(hint(0));

    // Off the edge before the brake hint comes: the barriers hold a steering car, so it goes
    // over them at speed, as a jump gone wrong would take it.
    holdKey(Key::Up, 1.0);
    auto* body = car().get<engine::RigidBody>();
    body->setKinematic(true);
    car().transform().setPosition(car().transform().position() + glm::vec3{9.0f, 1.0f, 0.0f});
    body->setKinematic(false);
    body->setVelocity({8.0f, 0.0f, 8.0f});
    ASSERT_TRUE(runUntil(8.0, [&] { return gm().levelFailPanel->activeSelf(); }));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "the brake hint froze the fall";
    EXPECT_FALSE(gm().demosettingspanelmain->activeInHierarchy());
    EXPECT_FALSE(gm().gamePlayText->object().activeInHierarchy());
    tap("Restart()");
    frames(2);
    EXPECT_FALSE(Manager::isLevelFailed);
}

TEST_F(GuidedHintsTest, TheFinishShowsTheCompletePanelWithoutTheHint) {
    open(1, 1, true);
    runFor(kUntilHandover);
    ASSERT_TRUE(hint(0));
    engine::SceneObject* finish = gm().levelRefSave->transform().find("Finish");
    ASSERT_NE(finish, nullptr);
    car().sendTriggerEnter(*finish->get<engine::Collider>());
    ASSERT_TRUE(runUntil(2.0, [&] { return gm().LevelCompletePanel->activeSelf(); }));
    EXPECT_FALSE(gm().demosettingspanelmain->activeInHierarchy());
    EXPECT_TRUE(gm().gamecompletedemo->activeSelf());
}

}  // namespace
