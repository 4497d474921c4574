// Every level's intro and countdown: 15 s of intro camera, then the count with its sound
// and the play panel, then 6 s later the controls and the first hint.
#include <gtest/gtest.h>

#include "garageflow/StartCounterSoundPlay.h"
#include "garageflow/UiAnimation.h"
#include "garageflow/play/FinalSceneFixture.h"
#include "platform/render/Camera.h"

namespace {

using game::garageflow::StartCounterSoundPlay;
using testing_support::FinalSceneFixture;

class StartCounterSoundPlayTest : public FinalSceneFixture {
protected:
    StartCounterSoundPlay& counter() { return *scene().findComponent<StartCounterSoundPlay>(true); }
};

TEST_F(StartCounterSoundPlayTest, CountsDownThenHandsOverTheCar) {
    open(1, 1, true);
    const auto& sprites = counter().countersprites;
    ASSERT_EQ(sprites.size(), 3u);
    runFor(14.9);
    for (const auto& sprite : sprites)
        EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(gm().gamePlayPanel->activeSelf());
    EXPECT_TRUE(gm().startAnimationCamera->activeSelf());

    runFor(0.2);
    for (const auto& sprite : sprites)
        EXPECT_TRUE(sprite->enabled());
    EXPECT_TRUE(gm().allsoundsclips[0]->isPlaying());
    EXPECT_TRUE(gm().gamePlayPanel->activeSelf());
    EXPECT_FALSE(gm().startAnimationCamera->activeSelf());
    EXPECT_EQ(engine::Camera::main(*runtime)->object().name(), "gameplayCamera");
    EXPECT_FALSE(gm().vehicleControlsCanvas->activeSelf());

    runFor(5.8);
    EXPECT_FALSE(gm().vehicleControlsCanvas->activeSelf());
    runFor(0.2);
    EXPECT_TRUE(gm().vehicleControlsCanvas->activeSelf());
    EXPECT_EQ(gm().currentLevelNumber->text, "Demo Level");
    EXPECT_TRUE(gm().demosettingspanelmain->activeSelf());
    EXPECT_TRUE(gm().demosettingssubpanels[0]->activeSelf());
    EXPECT_FALSE(gm().demosettingssubpanels[1]->activeSelf());
    EXPECT_FALSE(gm().demosettingssubpanels[2]->activeSelf());
    // The numbers have popped and gone by the time the car is handed over.
    for (const auto& sprite : sprites)
        EXPECT_FLOAT_EQ(sprite->progress(), 1.0f);
}

TEST_F(StartCounterSoundPlayTest, InNormalPlayTheCountEndsOnThePlayPanel) {
    open(1, 1);
    gm().demosettingspanelmain->setActive(true);
    runFor(21.1);
    EXPECT_TRUE(counter().started());
    EXPECT_TRUE(gm().gamePlayPanel->activeSelf());
    EXPECT_FALSE(gm().demosettingspanelmain->activeSelf());
    EXPECT_NE(gm().currentLevelNumber->text, "Demo Level");
}

}  // namespace
