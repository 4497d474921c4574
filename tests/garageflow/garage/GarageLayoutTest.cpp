// The garage as a thumb meets it: every control a player can tap on each screen lies on the
// canvas, is big enough, takes the tap at its centre, and no two of them overlap.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "garageflow/garage/GarageFixture.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiRect.h"
#include "support/ButtonLayout.h"

namespace garage_scene_test {
namespace {

constexpr float kThumb = 88.0f;  // the smallest side a thumb hits reliably, in canvas pixels

class GarageLayoutTest : public GarageFixture {
protected:
    // Each button a player sees is either wholly usable or wholly behind an open panel; the
    // usable ones sit on the canvas, are big enough for a thumb, and keep apart.
    void expectThumbFriendly(const std::string& view) {
        SCOPED_TRACE(view);
        const std::vector<engine::Button*> usable = testing_support::wholeTappableButtons(*runtime);
        for (const engine::Button* b : usable) {
            const engine::Rect r = engine::rectOnCanvas(b->object());
            const std::string name = b->object().name();
            EXPECT_GE(r.x, 0.0f) << name;
            EXPECT_GE(r.y, 0.0f) << name;
            EXPECT_LE(r.x + r.width, 1920.0f) << name;
            EXPECT_LE(r.y + r.height, 1080.0f) << name;
            EXPECT_GE(std::min(r.width, r.height), kThumb) << name;
        }
        ASSERT_FALSE(usable.empty());
        testing_support::expectApart(usable);
    }
};

TEST_F(GarageLayoutTest, EveryScreenOfTheGarageIsThumbFriendly) {
    open();
    expectThumbFriendly("first run");

    pastFirstRun();
    prefs.setInt(game::keys::TotalEarning, 100);
    open();
    expectThumbFriendly("vehicle 0");
    ASSERT_TRUE(press("RightFun()"));
    frames(1);
    expectThumbFriendly("a locked vehicle");
    ASSERT_TRUE(press("Buy()"));
    expectThumbFriendly("not enough cash");
    ASSERT_TRUE(press("inSufficientCashCancel()"));
    ASSERT_TRUE(press("showMoreGames()"));
    frames(1);
    expectThumbFriendly("more games");
}

TEST_F(GarageLayoutTest, TheOpenMoreGamesCardShieldsTheGarageBehindIt) {
    pastFirstRun();
    open();
    ASSERT_TRUE(press("showMoreGames()"));
    frames(1);
    for (const char* behind : {"playButton", "Back"}) {
        const engine::SceneObject* o = runtime->find(behind);
        ASSERT_NE(o, nullptr) << behind;
        const engine::Button* hit = engine::buttonAt(*runtime, engine::rectOnCanvas(*o).center());
        EXPECT_TRUE(hit == nullptr || &hit->object() != o) << behind;
    }
}

}  // namespace
}  // namespace garage_scene_test
