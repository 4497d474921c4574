// The menus and the driving screen as built for play: labels that fit their buttons, level
// grids whose parts sit where the grid logic reads them, avatars that stay tappable.
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "cameras/camera_transitions.h"
#include "content/ContentFixture.h"
#include "menu/LevelGrid.h"
#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Tap.h"
#include "platform/ui/TextRasterizer.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiRect.h"
#include "scenes/SceneCatalog.h"
#include "store/Progress.h"

namespace {

class SceneLayoutTest : public testing_support::ContentFixture,
                        public ::testing::WithParamInterface<const char*> {
protected:
    SceneLayoutTest() : ContentFixture(game::scenesOf(game::FrontEnd::Main)) {
        game::MenuManager::singleModeIntValue = game::mode::Career;
    }
    void load(const char* name) {
        ASSERT_TRUE(runtime->loadSceneNow(name));
        frames(3);
    }
    std::set<std::string> drawnTexts() {
        std::set<std::string> texts;
        for (const auto& item : engine::buildUiDrawList(*runtime)) {
            if (item.kind == engine::UiDrawItem::Kind::Text) texts.insert(item.text);
        }
        return texts;
    }
};

TEST_P(SceneLayoutTest, EveryButtonLabelFitsItsButton) {
    load(GetParam());
    engine::TextRasterizer font;
    ASSERT_TRUE(font.ok());
    int labels = 0;
    for (engine::Button* button : scene().findComponents<engine::Button>(true)) {
        const engine::SceneObject& o = button->object();
        const engine::Rect box = engine::rectOnCanvas(o);
        for (int i = 0; i < o.transform().childCount(); ++i) {
            const auto* label = o.transform().child(i)->get<engine::Text>();
            if (!label || label->text.empty()) continue;
            ++labels;
            const glm::ivec2 size = font.measure(label->text, label->fontSize);
            EXPECT_LE(static_cast<float>(size.x), box.width)
                << o.name() << ": \"" << label->text << "\" at " << label->fontSize << " px";
            EXPECT_LE(static_cast<float>(size.y), box.height) << o.name();
        }
    }
    EXPECT_GT(labels, 10);  // the scene really has its buttons
}

INSTANTIATE_TEST_SUITE_P(MainFlow, SceneLayoutTest, ::testing::Values("MainMenu", "GamePlay"));

using MainMenuLayoutTest = SceneLayoutTest;

TEST_F(MainMenuLayoutTest, LevelButtonsKeepMarkFaceAndBadgeWhereTheGridReadsThem) {
    load("MainMenu");
    game::MenuManager& menu = *scene().findComponents<game::MenuManager>().at(0);
    for (const game::MenuManager::Grid* grid :
         {&menu.levels, &menu.levelsTimer, &menu.levelsBusStunt, &menu.levelsParking}) {
        ASSERT_FALSE(grid->empty());
        for (const auto& button : *grid) {
            const engine::Transform& parts = button->transform();
            namespace grid_parts = game::levelgrid;
            EXPECT_EQ(parts.child(grid_parts::kSelectedMark)->name(), "mark");
            EXPECT_EQ(parts.child(grid_parts::kUnlockedFace)->name(), "open");
            EXPECT_EQ(parts.child(grid_parts::kLockBadge)->name(), "lock");
        }
    }

    // Every number shows, open or locked, selected or not.
    menu.level_selection->setActive(true);
    frames(1);
    const std::set<std::string> texts = drawnTexts();
    for (int level = 1; level <= 20; ++level)
        EXPECT_TRUE(texts.contains(std::to_string(level))) << "level " << level;
}

TEST_F(MainMenuLayoutTest, APickedAvatarStaysTappableAndShowsItsHighlight) {
    load("MainMenu");
    engine::Button* pick = engine::findButton(*runtime, "AvatarSelect(2)");
    ASSERT_NE(pick, nullptr);
    ASSERT_EQ(engine::tapButton(*runtime, "AvatarSelect(2)"), std::nullopt);
    frames(1);

    const glm::vec2 centre = engine::rectOnCanvas(pick->object()).center();
    EXPECT_EQ(engine::buttonAt(*runtime, centre), pick);
    int pictures = 0;
    for (const auto& item : engine::buildUiDrawList(*runtime))
        pictures += item.sprite == "avatar2" ? 1 : 0;
    // The highlight's picture, and the chosen avatar beside the name field.
    EXPECT_EQ(pictures, 2);
}

// The attract cycle's cuts hide the 3D view behind a black cover, not the menu, and taps go
// through it.
TEST_F(MainMenuLayoutTest, TheCutCoverBlacksOutTheViewUnderTheMenu) {
    load("MainMenu");
    auto* cycle = scene().findComponent<game::camera_transitions>();
    ASSERT_NE(cycle, nullptr);
    ASSERT_TRUE(cycle->blank_screen);
    engine::Button* play = engine::findButton(*runtime, "Ok()");  // a first run shows the profile
    ASSERT_NE(play, nullptr);
    const glm::vec2 centre = engine::rectOnCanvas(play->object()).center();

    cycle->camera_transitions_start();
    runFor(1.0);  // the cover has faded in: this is the moment of the cut
    ASSERT_TRUE(cycle->blank_screen->activeInHierarchy());
    const auto items = engine::buildUiDrawList(*runtime);
    ASSERT_FALSE(items.empty());
    // Drawn first, so everything of the menu lies over it, and it fills the canvas.
    EXPECT_EQ(items.front().rect, engine::Canvas::referenceRect());
    EXPECT_EQ(glm::vec3(items.front().color), glm::vec3(0, 0, 0));
    EXPECT_GT(items.front().color.a, 0.98f);
    EXPECT_EQ(engine::buttonAt(*runtime, centre), play);
}

}  // namespace
