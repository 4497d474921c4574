/*
 * Walks a three-level picker through its flow, from the main menu to the level panel, the store
 * and the delayed change of scene. The constructor wires the picker's fields, each case runs one
 * frame so that the picker can start, and then the button handlers are called directly. Results
 * are read from the panels, the picked level, the preferences, the log and the active scene's
 * name.
 */
#include "menu/LevelScript.h"

#include <gtest/gtest.h>

#include "garage/store.h"

#include "MenuPartsFixture.h"
#include "platform/core/IndexedName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "store/Keys.h"

namespace {

class LevelScriptTest : public menu_testing::MenuPartsFixture {
protected:
    LevelScriptTest() {
        // The scope lasts until the constructor ends, so the objects and the fields below are all
        // set up inside it.
        engine::Scene::BuildScope build(scene());
        picker = &make("LevelScript").add<game::LevelScript>();
        picker->MainMenuPanel = make("MainMenuPanel");
        picker->LevelPanel = make("LevelPanel", false);
        picker->StorePanel = make("StorePanel", false);
        picker->LoadingPanel = make("LoadingPanel", false);
        picker->LevelSelect = make("LevelSelect").add<engine::Button>();
        // Three highlights make 0 to 2 the valid level numbers; they start hidden, so a lit one
        // was switched on by the picker.
        for (int i = 0; i < 3; ++i) {
            picker->LevelLight.emplace_back(
                make(engine::indexedName("LevelLight", i), false).add<engine::Image>());
        }
    }

    bool lit(int i) const {
        return picker->LevelLight[static_cast<std::size_t>(i)]->object().activeSelf();
    }

    game::LevelScript* picker = nullptr;
};

TEST_F(LevelScriptTest, StartLocksTheConfirmUntilALevelIsPicked) {
    frames(1);
    EXPECT_EQ(game::LevelScript::instance, picker);
    EXPECT_FALSE(picker->LevelSelect->interactable);

    picker->LevelSelection(1);
    // The second pick must also put out the light of the first, leaving a single highlight.
    picker->LevelSelection(2);
    EXPECT_EQ(picker->LevelNo, 2);
    EXPECT_TRUE(picker->LevelSelect->interactable);
    EXPECT_FALSE(lit(0));
    EXPECT_FALSE(lit(1));
    EXPECT_TRUE(lit(2));

    // A level without a highlight keeps the earlier pick.
    for (int bad : {-1, 3}) {
        // -1 and 3 lie just outside the three highlights, one on each side, so they test both ends
        // of the range check.
        picker->LevelSelection(bad);
        EXPECT_EQ(picker->LevelNo, 2);
        EXPECT_TRUE(lit(2));
    }
}

TEST_F(LevelScriptTest, PanelsFollowThePickerFlow) {
    frames(1);
    picker->Play();
    EXPECT_FALSE(picker->MainMenuPanel->activeSelf());
    EXPECT_TRUE(picker->LevelPanel->activeSelf());
    picker->LevelBack();
    EXPECT_TRUE(picker->MainMenuPanel->activeSelf());
    EXPECT_FALSE(picker->LevelPanel->activeSelf());

    picker->Play();
    picker->LevelSelection(2);
    picker->LevelSelectBtn();
    EXPECT_FALSE(picker->LevelPanel->activeSelf());
    EXPECT_TRUE(picker->StorePanel->activeSelf());
    bool logged = false;
    // The confirm button logs the picked level number as a debug line, so both the level and the
    // exact text must match.
    for (const auto& line : captured->lines())
        logged = logged || (line.level == engine::LogLevel::Debug && line.text == "2");
    EXPECT_TRUE(logged);
}

TEST_F(LevelScriptTest, StoreSelectRecordsTheCarAndChangesSceneAfterThreeSeconds) {
    frames(1);
    // The picker is given no reference to this component, yet its car index must reach the
    // SelectedCar preference.
    game::store& carousel = scene().create("Store").add<game::store>();
    carousel.SeclectedCarIndex = 7;
    picker->StoreSelect();
    EXPECT_EQ(prefs.getInt(game::keys::SelectedCar), 7);
    EXPECT_FALSE(picker->StorePanel->activeSelf());
    EXPECT_TRUE(picker->LoadingPanel->activeSelf());
    // The two steps bracket the delay: at 2.9 seconds the old scene is still active, and at 3.1
    // the new one is.
    advance(2.9);
    EXPECT_EQ(runtime->activeSceneName(), "MainMenu");
    advance(0.2);
    EXPECT_EQ(runtime->activeSceneName(), "Gameplay");
}

TEST_F(LevelScriptTest, StoreSelectWithoutAStoreLeavesTheCarAlone) {
    frames(1);
    // A value other than zero is stored first, so that a write of a default index would show. The
    // loading panel must still appear.
    prefs.setInt(game::keys::SelectedCar, 4);
    picker->StoreSelect();
    EXPECT_EQ(prefs.getInt(game::keys::SelectedCar), 4);
    EXPECT_TRUE(picker->LoadingPanel->activeSelf());
}

}  // namespace
