// Mode 1's ten level pages: the stored page, the dots and the arrows.
#include <string>

#include "garageflow/levels/LevelSelectionFixture.h"
#include "platform/core/IndexedName.h"
#include "store/Keys.h"

namespace level_selection_test {
namespace {

class PagesTest : public LevelSelectionFixture {
protected:
    // The one page (and dot) shown, or -1 when none or more than one is.
    int shownPage(const std::string& field) {
        int page = -1;
        for (int i = 0; i < LevelSelection::kPages; ++i) {
            if (!shown(engine::indexedName(field, i))) continue;
            if (page != -1) return -1;
            page = i;
        }
        return page;
    }
    void expectPage(int page) {
        EXPECT_EQ(shownPage("btns"), page);
        EXPECT_EQ(shownPage("dots"), page);
        EXPECT_EQ(LevelSelection::instance->SeclectedbtnsIndex, page);
    }
    void expectArrows(bool left, bool right) {
        EXPECT_EQ(button("leftbtn").interactable, left);
        EXPECT_EQ(button("rightbtn").interactable, right);
    }
};

TEST_F(PagesTest, TheStoredPageIsShownWithArrowsThatFitIt) {
    struct Case {
        int stored;
        int page;
        bool left;
        bool right;
    };
    // A stored page outside the ten is brought to the nearest end and shown, not left blank.
    for (const Case c : {Case{0, 0, false, true}, Case{4, 4, true, true}, Case{9, 9, true, false},
                         Case{12, 9, true, false}, Case{-2, 0, false, true}}) {
        SCOPED_TRACE("stored page " + std::to_string(c.stored));
        prefs.setInt(game::keys::SelectedBtns, c.stored);
        open();
        openModeOne();
        expectPage(c.page);
        expectArrows(c.left, c.right);
    }
}

TEST_F(PagesTest, ArrowsTurnOnePageRestBrieflyAndRememberThePage) {
    prefs.setInt(game::keys::SelectedBtns, 8);
    open();
    openModeOne();
    ASSERT_TRUE(press("RightButton()"));
    expectPage(9);
    EXPECT_EQ(prefs.getInt(game::keys::SelectedBtns), 9);
    // Both rest, so a quick second tap cannot skip on.
    expectArrows(false, false);
    EXPECT_FALSE(press("RightButton()"));
    runFor(0.2);
    expectArrows(true, false);
    EXPECT_FALSE(press("RightButton()")) << "no page after the last";

    for (int expected = 8; expected >= 0; --expected) {
        ASSERT_TRUE(press("leftButton()")) << "to page " << expected;
        runFor(0.2);
    }
    expectPage(0);
    expectArrows(false, true);
    EXPECT_EQ(prefs.getInt(game::keys::SelectedBtns), 0);
    EXPECT_FALSE(press("leftButton()"));
}

TEST_F(PagesTest, EachPageHoldsItsTenLevels) {
    prefs.setInt(game::keys::SelectedBtns, 3);
    open();
    openModeOne();
    EXPECT_TRUE(visible("level31"));
    EXPECT_TRUE(visible("level40"));
    EXPECT_FALSE(visible("level30"));
    EXPECT_FALSE(visible("level41"));
    EXPECT_EQ(button("level35").binding, "level_selected(35)");
}

}  // namespace
}  // namespace level_selection_test
