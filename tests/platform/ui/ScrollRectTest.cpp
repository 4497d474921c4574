// Scroll views keep their position inside the content and move the content with it.
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/ScrollRect.h"

namespace {

using ::testing::ElementsAre;

class ScrollRectTest : public ui_test::UiFixture {
protected:
    // A 400 x 200 view at (100, 100) over a 1000 x 200 strip of thumbnails.
    void SetUp() override {
        engine::SceneObject& canvas = makeCanvas("canvas");
        engine::SceneObject& view = box("scrollRect", canvas, 100, 100, 400, 200);
        strip = &box("content", view, 0, 0, 1000, 200);
        scroll = &view.add<engine::ScrollRect>();
        scroll->content = strip;
        scroll->vertical = false;
        scroll->onValueChanged = [this](glm::vec2 p) { reported.push_back(p.x); };
        frames(1);
    }
    float stripLeft() const { return engine::rectOnCanvas(*strip).x; }

    engine::SceneObject* strip = nullptr;
    engine::ScrollRect* scroll = nullptr;
    std::vector<float> reported;
};

TEST_F(ScrollRectTest, ClampsEachAxisAndReportsOnlyChanges) {
    scroll->setNormalizedPosition({1.5f, -3.0f});
    EXPECT_EQ(scroll->normalizedPosition(), glm::vec2(1.0f, 0.0f));
    scroll->setHorizontalNormalizedPosition(2.0f);  // still 1
    scroll->setHorizontalNormalizedPosition(0.25f);
    EXPECT_THAT(reported, ElementsAre(1.0f, 0.25f));
}

TEST_F(ScrollRectTest, ScrollingStepsStopAtTheEnds) {
    scroll->setHorizontalNormalizedPosition(0.2f);
    scroll->scrollBy({-0.35f, 0.0f});
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0.0f);
    scroll->scrollBy({0.35f, 0.0f});
    scroll->scrollBy({0.35f, 0.0f});
    scroll->scrollBy({0.35f, 0.0f});
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 1.0f);
}

TEST_F(ScrollRectTest, PlayerScrollingMovesOnlyAlongScrollingAxesAndOnlyWhenShown) {
    const float y = scroll->normalizedPosition().y;
    scroll->scrollBy({0.5f, -0.5f});
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, y);
    scroll->object().setActive(false);
    EXPECT_FALSE(scroll->scrollBy({0.2f, 0.0f}));
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0.5f);
}

TEST_F(ScrollRectTest, TheContentFollowsThePosition) {
    EXPECT_FLOAT_EQ(stripLeft(), 100.0f);  // a new view shows the left end
    scroll->setHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(stripLeft(), 100.0f - 600.0f);  // right ends meet at x 500
    scroll->setHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(stripLeft(), -200.0f);
    // The strip fits vertically, so it stays where the builder put it.
    EXPECT_FLOAT_EQ(engine::rectOnCanvas(*strip).y, 100.0f);
}

}  // namespace
