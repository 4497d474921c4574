// Button components of the level scenes: give up, the level switcher and the car-ownership row.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "LevelComponentsFixture.h"
#include "gameplay/level/GameplayLvls.h"
#include "gameplay/level/RespawnCarGamePlay.h"
#include "gameplay/level/btns_check.h"
#include "platform/ui/Image.h"
#include "store/Keys.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Drives three level-scene components in a headless runtime. Each test builds objects with make,
// fills the component's public fields by hand and runs frames before it checks the outcome. The
// respawn and switcher tests then call a method directly, while the car row is never called: it
// picks up ownership from prefs as frames run. The failure flag is static, so the fixture clears
// it before and after each test.
class LevelButtonsTest : public level_testing::LevelFixture {};

TEST_F(LevelButtonsTest, GivingUpRaisesTheFailureFlag) {
    auto& respawn = make("GiveUp").add<game::RespawnCarGamePlay>();
    frames(1);
    // Still down after a frame with the component in the scene, so the later true can only come
    // from the call.
    ASSERT_FALSE(game::GameManager::failbool);
    respawn.GamePlayRespawn();
    EXPECT_TRUE(game::GameManager::failbool);
}

TEST_F(LevelButtonsTest, ActiveLvlOnceShowsOneLevelAndPutsTheCarOnItsStart) {
    auto& switcher = make("Levels").add<game::GameplayLvls>();
    for (int i = 0; i < 3; ++i) {
        // Level1 starts hidden and the other two shown, the exact reverse of what activeLvlOnce(1)
        // must leave, so all three have to change.
        switcher.levelsD.push_back(make("Level" + std::to_string(i), i != 1).ref());
    }
    // Under a moved parent, so a local pose copied as world would be caught.
    SceneObject& holder = make("StartHolder");
    holder.transform().setPosition({100, 0, 0});
    SceneObject& start = make("CarStart");
    start.transform().setParent(&holder, false);
    start.transform().setLocalPosition({10, 2, -5});
    start.transform().setLocalEulerAngles({0, 90, 0});
    switcher.carTrans = start.ref();
    switcher.CarMain = make("Car").ref();
    frames(1);

    switcher.activeLvlOnce(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(switcher.levelsD[static_cast<std::size_t>(i)]->activeSelf(), i == 1) << i;
    }
    const engine::Transform& car = switcher.CarMain->transform();
    // The holder is neither turned nor scaled, so the start's world position is the plain sum
    // (100, 0, 0) + (10, 2, -5) = (110, 2, -5).
    EXPECT_NEAR(glm::distance(car.position(), glm::vec3(110, 2, -5)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
    // -1; the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(car.rotation(), start.transform().rotation())), 1.0f, 1e-5f);
}

TEST_F(LevelButtonsTest, ActiveLvlOnceOutOfRangeHidesAllAndStillPlacesTheCar) {
    auto& switcher = make("Levels").add<game::GameplayLvls>();
    // The empty second slot checks that the walk over the levels passes over a null reference.
    switcher.levelsD = {make("Level0").ref(), nullptr};
    SceneObject& start = make("CarStart");
    start.transform().setPosition({3, 4, 5});
    switcher.carTrans = start.ref();
    switcher.CarMain = make("Car").ref();
    frames(1);

    // Index 5 matches neither of the two slots, so Level0 is switched off and nothing is switched
    // on.
    switcher.activeLvlOnce(5);
    EXPECT_FALSE(switcher.levelsD[0]->activeSelf());
    EXPECT_NEAR(glm::distance(switcher.CarMain->transform().position(), glm::vec3(3, 4, 5)), 0.0f,
                1e-4f);

    switcher.CarMain = nullptr;
    switcher.activeLvlOnce(0);  // no car to move: nothing but the level switch
    EXPECT_TRUE(switcher.levelsD[0]->activeSelf());
}

TEST_F(LevelButtonsTest, RestartSceneLoadsGamePlay) {
    auto& switcher = make("Levels").add<game::GameplayLvls>();
    frames(1);
    switcher.restartScene();
    frames(1);
    EXPECT_EQ(runtime->activeSceneName(), "GamePlay");
    // GamePlayRoot is made by the builder that the fixture registers for "GamePlay", so finding it
    // shows that the scene was really built.
    EXPECT_NE(scene().find("GamePlayRoot"), nullptr);
}

class CarRowTest : public level_testing::LevelFixture {
protected:
    // Car i owns element i of all four lists. No frame runs here, so a test can still cut the
    // lists or set prefs before the component first sees them.
    CarRowTest() {
        row = &make("CarRow").add<game::btns_check>();
        for (int i = 0; i < 10; ++i) {
            const std::string n = std::to_string(i);
            row->selected_btns.push_back(button("Selected" + n));
            row->not_selected_btns.push_back(button("NotSelected" + n));
            row->locked.push_back("locked" + n);
            row->unlocked.push_back("unlocked" + n);
        }
    }

    Ref<SceneObject> button(std::string name) {
        SceneObject& b = make(std::move(name));
        // "editor" matches no locked or unlocked name, so a button the component never touched can
        // be told apart.
        b.add<engine::Image>().sprite = "editor";
        return b.ref();
    }

    // Needs a live reference with an Image on it; an emptied slot must not be passed in.
    static std::string picture(const Ref<SceneObject>& button) {
        return button->get<engine::Image>()->sprite;
    }

    // The picture both buttons of car i should show.
    void expectRow(const std::vector<int>& owned) {
        for (int i = 0; i < 10; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const bool isOwned = std::find(owned.begin(), owned.end(), i) != owned.end();
            const std::string expected = (isOwned ? "unlocked" : "locked") + std::to_string(i);
            EXPECT_EQ(picture(row->selected_btns[at]), expected) << "car " << i;
            EXPECT_EQ(picture(row->not_selected_btns[at]), expected) << "car " << i;
        }
    }

    game::btns_check* row = nullptr;
};

TEST_F(CarRowTest, ShowsOwnershipAndFollowsAPurchaseInTheNextFrame) {
    prefs.setInt(game::keys::PurchasedCar(0), 1);
    prefs.setInt(game::keys::PurchasedCar(4), 2);  // only 1 means owned
    frames(1);
    expectRow({0});

    // No call tells the row about the change; the next frame alone must bring it in.
    prefs.setInt(game::keys::PurchasedCar(7), 1);
    prefs.setInt(game::keys::PurchasedCar(9), 1);
    frames(1);
    expectRow({0, 7, 9});

    // Taking a car away must lock it again, so ownership cannot be remembered from an earlier
    // frame.
    prefs.setInt(game::keys::PurchasedCar(0), 0);
    frames(1);
    expectRow({7, 9});
}

TEST_F(CarRowTest, ShortListsLeaveTheButtonsBeyondThemAlone) {
    row->locked.resize(5);
    row->unlocked.resize(5);
    row->not_selected_btns.resize(3);
    row->selected_btns[2] = nullptr;
    prefs.setInt(game::keys::PurchasedCar(1), 1);
    frames(1);
    EXPECT_EQ(picture(row->selected_btns[1]), "unlocked1");
    EXPECT_EQ(picture(row->not_selected_btns[1]), "unlocked1");
    // Car 4 has no not-selected button any more, yet its selected one still gets the last picture:
    // one short button list does not cut off the other.
    EXPECT_EQ(picture(row->selected_btns[4]), "locked4");
    EXPECT_EQ(picture(row->selected_btns[5]), "editor");
    EXPECT_EQ(picture(row->selected_btns[9]), "editor");
}

}  // namespace
