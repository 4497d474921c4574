// The follow camera on the shipped gameplay scene: behind the car at once when the player gets
// it, and again after a respawn, instead of gliding there through the track and the car; a
// crash shakes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "content/ContentFixture.h"
#include "content/DriveSupport.h"
#include "gameplay/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/FollowCamera.h"
#include "store/Progress.h"
#include "support/Skyway.h"

namespace {

using game::GameManager;

class FollowCameraSceneTest : public testing_support::ContentFixture {
protected:
    FollowCameraSceneTest() : ContentFixture(testing_support::gamePlayScenes()) {
        GameManager::winbool = GameManager::failbool = false;
    }
    GameManager& gm() { return *GameManager::instance; }
    engine::FollowCamera& follow() { return *gm().mainCamera->get<engine::FollowCamera>(); }
    // How far the camera is from where it belongs behind the car.
    float offSpot() {
        return glm::length(gm().mainCamera->transform().position() - follow().desiredPosition());
    }
    void press(const std::string& name) {
        tap("allGamePlayButtonsClicks(\"" + name + "\")");
        frames(1);
    }
};

TEST_F(FollowCameraSceneTest, BehindTheCarAtTheStartAndRightAfterARespawn) {
    game::MenuManager::singleModeIntValue = game::mode::Career;
    prefs.setInt(game::currentLevelKey(game::mode::Career), 1);
    ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
    frames(1);
    ASSERT_NE(GameManager::instance, nullptr);
    ASSERT_TRUE(gm().playerCarfff);
    ASSERT_EQ(follow().target(), gm().playerCarfff.get());
    EXPECT_LT(offSpot(), 0.5f);

    // A fall: the car drops well below the deck and the camera trails it down.
    engine::SceneObject& car = *gm().playerCarfff;
    testing_support::placeCar(car, car.transform().position() + glm::vec3(8.0f, -40.0f, 0.0f));
    frames(10);
    ASSERT_GT(offSpot(), 2.0f) << "the camera glides, so it lags behind a fall";

    press("respawnbtn");
    EXPECT_LT(offSpot(), 0.5f);
    const glm::vec3 toCar = car.transform().position() - gm().mainCamera->transform().position();
    EXPECT_GT(glm::dot(glm::normalize(toCar), gm().mainCamera->transform().forward()), 0.8f)
        << "looking at the car";
}

TEST_F(FollowCameraSceneTest, ACrashIntoAHurdleShakesTheView) {
    game::MenuManager::singleModeIntValue = game::mode::Career;
    prefs.setInt(game::currentLevelKey(game::mode::Career), 1);
    ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
    frames(1);
    ASSERT_TRUE(gm().playerCarfff);
    frames(30);
    ASSERT_FALSE(follow().shaking());

    // A crash volume dropped round the car, as a hurdle's would meet it.
    engine::SceneObject& hurdle = runtime->activeScene().create("hurdle");
    hurdle.setTag("vlc");
    hurdle.transform().setPosition(gm().playerCarfff->transform().position());
    auto& volume = hurdle.add<engine::BoxCollider>();
    volume.size = {4.0f, 4.0f, 6.0f};
    volume.isTrigger = true;
    bool shook = false;
    float furthest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        if (follow().shaking()) {
            shook = true;
            furthest = std::max(furthest, offSpot());
        }
    }
    EXPECT_TRUE(shook);
    EXPECT_GT(furthest, 0.05f) << "the view moves off its spot";
    runFor(1.0);
    EXPECT_FALSE(follow().shaking()) << "a short shake";
}

}  // namespace
