// Drag areas report movement only while a player could touch them.
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/DragArea.h"

namespace {

// Calls drag() and endDrag() directly on one DragArea and records what its callbacks report.
// SetUp() wires both callbacks to the fixture's members, so the tests can tell an accepted
// movement from a refused one and count the ends.
class DragAreaTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        area = &scene().create("drag").add<engine::DragArea>();
        area->onDrag = [this](glm::vec2 d) { moves.push_back(d); };
        area->onEndDrag = [this] { ++ends; };
        frames(1);
    }
    engine::DragArea* area = nullptr;
    std::vector<glm::vec2> moves;
    int ends = 0;
};

TEST_F(DragAreaTest, ReportsMovementWhileShownAndEnabled) {
    EXPECT_TRUE(area->drag({3.0f, -1.0f}));
    area->object().setActive(false);
    EXPECT_FALSE(area->drag({5.0f, 0.0f}));
    area->object().setActive(true);
    area->setEnabled(false);
    EXPECT_FALSE(area->drag({7.0f, 0.0f}));
    // The two refused movements must leave no trace, so the first is the sole entry.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], glm::vec2(3.0f, -1.0f));
}

TEST_F(DragAreaTest, EndsADragOnceEvenIfHiddenMeanwhile) {
    area->endDrag();
    EXPECT_EQ(ends, 0);  // nothing was being dragged
    area->drag({1.0f, 0.0f});
    EXPECT_TRUE(area->dragging());
    // Hiding the area blocks new movement but must not swallow the end of a drag in progress; the
    // second endDrag() finds nothing left to end.
    area->object().setActive(false);
    area->endDrag();
    area->endDrag();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(area->dragging());
}

}  // namespace
