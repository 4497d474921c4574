/*
 * Checks the rules that turn a progress number into the look of a level grid: which buttons open,
 * which one carries the selected mark and which index is preselected. The fixture builds buttons
 * with three children each, and the cases read the result back from those children by position.
 * Most cases first open the levels and then place the mark, and they look at buttons beyond the
 * open range as well.
 */
#include "menu/LevelGrid.h"

#include <gtest/gtest.h>

#include "MenuPartsFixture.h"
#include "platform/core/IndexedName.h"

namespace {

using game::levelgrid::Grid;
namespace grid = game::levelgrid;

class LevelGridTest : public menu_testing::MenuPartsFixture {
protected:
    // Buttons in the locked look the scene gives them: mark hidden, face hidden, badge shown.
    Grid makeGrid(int size) {
        Grid buttons;
        for (int i = 0; i < size; ++i) {
            engine::SceneObject& button = make(engine::indexedName("levels", i));
            // The creation order gives the child positions, so mark, face and badge must stay in
            // the order that kSelectedMark, kUnlockedFace and kLockBadge expect.
            make("mark", false, &button);
            make("face", false, &button);
            make("badge", true, &button);
            buttons.emplace_back(button);
        }
        return buttons;
    }

    // There is no check for a null button or an absent child, so call this only for buttons built
    // by makeGrid().
    static bool part(const Grid& buttons, int index, int position) {
        return buttons[static_cast<std::size_t>(index)]->transform().child(position)->activeSelf();
    }
    // Not the plain opposite of looksLocked(): a button with both face and badge shown, or
    // neither, is neither open nor locked and fails both checks.
    static bool looksOpen(const Grid& buttons, int index) {
        return part(buttons, index, grid::kUnlockedFace) && !part(buttons, index, grid::kLockBadge);
    }
    static bool looksLocked(const Grid& buttons, int index) {
        return !part(buttons, index, grid::kUnlockedFace) && part(buttons, index, grid::kLockBadge);
    }
    static bool marked(const Grid& buttons, int index) {
        return part(buttons, index, grid::kSelectedMark);
    }
};

// The expected count is progress + 1, held between 0 and the number of levels the grid handles: 5
// gives 6, 20 of 20 stays 20, and -1 gives 0.
struct OpenCase {
    grid::GridKeys keys;
    int progress;
    int expectOpen;
};

TEST_F(LevelGridTest, ProgressOpensLevelsUpToTheNextAndMarksIt) {
    const OpenCase cases[] = {
        {grid::career, 0, 1},      {grid::career, 5, 6},  {grid::career, 19, 20},
        {grid::career, 20, 20},    {grid::career, -1, 0}, {grid::challenge, 18, 19},
        {grid::challenge, 19, 19}, {grid::parking, 3, 4}, {grid::busStunt, 7, 8},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(std::string(c.keys.progressKey) + " progress " + std::to_string(c.progress));
        // Always 20 buttons, so a grid that handles 19 shows it leaves the last one alone.
        const Grid buttons = makeGrid(20);
        grid::openLevels(buttons, c.progress, c.keys.handled);
        // Progress is passed twice, first as the selected level and then as the limit up to which
        // levels are open.
        grid::markSelected(buttons, c.progress, c.progress, c.keys.handled);
        EXPECT_EQ(grid::openCount(c.progress, c.keys.handled), c.expectOpen);
        for (int i = 0; i < 20; ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            if (i < c.expectOpen) {
                EXPECT_TRUE(looksOpen(buttons, i));
                // With career progress 20 no index equals the progress, so all twenty buttons are
                // open and none is marked.
                EXPECT_EQ(marked(buttons, i), i == c.progress);
            } else {
                EXPECT_TRUE(looksLocked(buttons, i));
                EXPECT_FALSE(marked(buttons, i));
            }
        }
    }
}

TEST_F(LevelGridTest, SelectingMovesTheMarkAmongOpenLevelsOnly) {
    const Grid buttons = makeGrid(20);
    grid::openLevels(buttons, 5, grid::career.handled);
    grid::markSelected(buttons, 5, 5, grid::career.handled);
    // A closed button's mark belongs to the scene: show it to see that selecting leaves it be.
    buttons[7]->transform().child(grid::kSelectedMark)->setActive(true);

    // Level 2 is selected while progress stays 5, so the mark must leave button 5 and appear on
    // button 2.
    grid::markSelected(buttons, 2, 5, grid::career.handled);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(marked(buttons, i), i == 2) << "button " << i;

    // Above the progress: no open level keeps a mark, the closed one is untouched.
    grid::markSelected(buttons, 7, 5, grid::career.handled);
    for (int i = 0; i <= 5; ++i)
        EXPECT_FALSE(marked(buttons, i)) << "button " << i;
    EXPECT_TRUE(marked(buttons, 7));
    // The empty result means "leave this mark alone", which differs from false, "hide it". Button
    // 7 is selected but lies above progress 5.
    EXPECT_EQ(grid::markShown(7, 7, 5, grid::career.handled), std::nullopt);
}

TEST_F(LevelGridTest, ShortOrBrokenGridIsSkippedNotFollowed) {
    Grid buttons = makeGrid(3);
    buttons.emplace_back(make("bare"));  // a button without its three children
    buttons.emplace_back(nullptr);
    // Progress 10 asks for eleven open buttons, but the grid has only five entries, one without
    // children and one null.
    grid::openLevels(buttons, 10, grid::career.handled);
    grid::markSelected(buttons, 1, 10, grid::career.handled);
    // Only the first three are read back, because part() would follow the absent children and the
    // null entry.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(looksOpen(buttons, i));
    EXPECT_TRUE(marked(buttons, 1));
}

TEST(LevelGridRule, PreselectionStaysInsideTheGrid) {
    struct Case {
        int progress;
        int handled;
        int expect;
    };
    // The index is the progress held within 0 and handled - 1: 20 of 20 gives 19 and -3 gives 0. A
    // grid that handles no levels also gives 0, although it has no such button.
    const Case cases[] = {{0, 20, 0},   {5, 20, 5},  {19, 20, 19}, {20, 20, 19},
                          {19, 19, 18}, {-3, 20, 0}, {4, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid::preselectIndex(c.progress, c.handled), c.expect)
            << "progress " << c.progress << " of " << c.handled;
    }
}

}  // namespace
