// The intro car landing on the start point, its hand-over to the player's car, and the
// objective banner.
#include <string>

#include <gtest/gtest.h>

#include "gameplay/PlayerCarFixture.h"
#include "platform/vehicle/MobileCarInput.h"
#include "store/Progress.h"

namespace gameplay_test {
namespace {

namespace mode = game::mode;

// Times in the landing test are measured from the moment the car entered the trigger, so the
// frames used up by earlier checks do not shift them.
class PlayerCarIntroTest : public PlayerCarFixture {};

TEST_F(PlayerCarIntroTest, LandingOnTheStartPointHandsOverToTheSelectedCar) {
    // Car numbers count from zero while the template names count from one, so car 2 is Car3final.
    prefs.setInt(game::keys::PurchasedCar(2), 1);
    prefs.setInt(game::keys::SelectedCar, 2);
    buildLevel(mode::Career);
    // Turned away from zero first, so the check after landing proves that the car was
    // straightened.
    car->transform().setEulerAngles({0.0f, 40.0f, 0.0f});
    // The first two are started to show that landing stops them. The race loop is started to show
    // that the hand-over plays it again from the beginning.
    sound(PlayerCar::kCheckpointSound).play();
    sound(PlayerCar::kSlowMotionSound).play();
    sound(PlayerCar::kRaceLoopSound).play();
    // The camera and the buttons are hidden by hand, so finding them shown later proves that the
    // sequence brought them back.
    gm->mainCamera->setActive(false);
    gm->controlbuttonspanel->setActive(false);
    // Kept to tell the two cars apart once the manager points at the new one.
    engine::SceneObject* const introCar = car;

    const double landed = enter("StartPointCarControl");
    EXPECT_FALSE(lastTrigger->get<engine::BoxCollider>()->enabled());
    EXPECT_FLOAT_EQ(body->mass(), 0.1f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_LT(glm::length(car->transform().eulerAngles()), 1e-3f);
    EXPECT_FALSE(sound(PlayerCar::kCheckpointSound).isPlaying());
    EXPECT_FALSE(sound(PlayerCar::kSlowMotionSound).isPlaying());
    EXPECT_TRUE(sound(PlayerCar::kCrashSound).isPlaying());
    EXPECT_FALSE(gm->skipbtn->get<engine::Button>()->interactable);

    // Checks at 2.95 s and just past 3.05 s enclose a delay of three seconds.
    runGameTime(landed + 2.95 - gameTime());
    EXPECT_FALSE(shown(gm->gamePlayPanels[0]));
    runGameTime(0.1);
    EXPECT_TRUE(shown(gm->gamePlayPanels[0]));

    // The banner is already open here while the intro car is still the current one, so the swap
    // has to fall between 4.15 s and about 4.25 s.
    runGameTime(landed + 4.15 - gameTime());
    EXPECT_TRUE(shown(gm->objectivebarpanel));
    EXPECT_EQ(gm->playerCarfff, introCar);
    EXPECT_FALSE(shown(gm->mainCamera));

    runGameTime(0.1);
    EXPECT_TRUE(captured->contains("show player path string : All Player Cars/Car3final"));
    ASSERT_TRUE(gm->playerCarfff);
    ASSERT_NE(gm->playerCarfff, introCar);
    EXPECT_EQ(gm->playerCarfff->name(), "Car3final");
    const engine::Transform& spawn = gm->checkpointsave->transform();
    EXPECT_LT(glm::distance(gm->playerCarfff->transform().position(), spawn.position()), 0.3f);
    EXPECT_EQ(gm->carController, gm->playerCarfff->get<engine::CarController>());
    // The player's own car, as every driven car: on the player's input, under the follow camera.
    EXPECT_NE(gm->playerCarfff->get<engine::MobileCarInput>(), nullptr);
    EXPECT_EQ(gm->mainCamera->get<engine::FollowCamera>()->target(), gm->playerCarfff.get());
    EXPECT_TRUE(shown(gm->mainCamera));
    EXPECT_FALSE(shown(gm->gamePlayPanels[0]));
    EXPECT_TRUE(shown(gm->gamePlayPanels[1]));
    EXPECT_FALSE(shown(gm->gamePlayPanels[2]));
    EXPECT_TRUE(shown(gm->carDragPanel));
    EXPECT_TRUE(sound(PlayerCar::kRaceLoopSound).isPlaying());
    // The loop was started more than four seconds ago, so a playing time under 0.2 s can only come
    // from a fresh start.
    EXPECT_LT(sound(PlayerCar::kRaceLoopSound).time(), 0.2);
    // The sequence is still running just after the swap and has ended 0.2 s later; the single
    // Car3final counted then shows that its last part did not spawn a second car.
    EXPECT_TRUE(static_cast<const engine::Component&>(*rules).isSequenceRunning("loadLevelNumber"));

    runGameTime(0.2);
    EXPECT_FALSE(
        static_cast<const engine::Component&>(*rules).isSequenceRunning("loadLevelNumber"));
    EXPECT_EQ(named("Car3final").size(), 1u);

    // The banner closes three seconds after it opened and gives the driving buttons back.
    runGameTime(landed + 6.95 - gameTime());
    // The buttons must stay hidden as long as the banner is open, although the new car has been
    // there for over two seconds.
    EXPECT_TRUE(shown(gm->objectivebarpanel));
    EXPECT_FALSE(shown(gm->controlbuttonspanel));
    runGameTime(0.1);
    EXPECT_FALSE(shown(gm->objectivebarpanel));
    EXPECT_TRUE(shown(gm->controlbuttonspanel));
}

struct BannerCase {
    const char* name;
    int gameMode;
    // Whether closing the banner also brings up the free-roam timer.
    bool showsTimer;
};

class PlayerCarBannerTest : public PlayerCarFixture,
                            public ::testing::WithParamInterface<BannerCase> {};

// Asks for the banner directly, without a landing, so the delays count from the call: it opens at
// 1 s and closes at 4 s, each checked 0.05 s before and shortly after.
TEST_P(PlayerCarBannerTest, OpensAfterASecondAndClosesThreeLater) {
    const BannerCase c = GetParam();
    buildLevel(c.gameMode);
    // Hidden first, because the fixture shows the buttons and their return could not be seen
    // otherwise.
    gm->controlbuttonspanel->setActive(false);
    const double asked = gameTime();
    rules->showobjectivepanelforGM();

    runGameTime(asked + 0.95 - gameTime());
    EXPECT_FALSE(shown(gm->objectivebarpanel));
    runGameTime(0.1);
    EXPECT_TRUE(shown(gm->objectivebarpanel));
    runGameTime(asked + 3.95 - gameTime());
    EXPECT_TRUE(shown(gm->objectivebarpanel));
    // The timer has to wait for the banner to close, even in the mode that shows it.
    EXPECT_FALSE(shown(gm->timerObjForFreeRoam));
    runGameTime(0.1);
    EXPECT_FALSE(shown(gm->objectivebarpanel));
    EXPECT_TRUE(shown(gm->controlbuttonspanel));
    EXPECT_EQ(shown(gm->timerObjForFreeRoam), c.showsTimer);
}

// Only free roam shows the timer; the other two modes guard against it turning up there.
INSTANTIATE_TEST_SUITE_P(Modes, PlayerCarBannerTest,
                         ::testing::Values(BannerCase{"Free", mode::Free, true},
                                           BannerCase{"Career", mode::Career, false},
                                           BannerCase{"Parking", mode::Parking, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameplay_test
