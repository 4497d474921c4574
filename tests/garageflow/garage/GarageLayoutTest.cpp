// The garage as a thumb meets it: every control a player can tap on each screen lies on the
// canvas, is big enough, takes the tap at its centre, and no two of them overlap.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "garageflow/garage/GarageFixture.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiRect.h"

namespace garage_scene_test {
namespace {

constexpr float kThumb = 88.0f;  // the smallest side a thumb hits reliably, in canvas pixels

class GarageLayoutTest : public GarageFixture {
protected:
    // The buttons a player could tap now, as drawn.
    std::vector<engine::Button*> tappable() {
        std::vector<engine::Button*> found;
        for (engine::SceneObject* o : engine::uiDrawOrder(*runtime)) {
            if (auto* b = o->get<engine::Button>(); b && b->clickable()) found.push_back(b);
        }
        return found;
    }

    // Whether the button takes a tap at `point` of its own rectangle.
    bool takes(engine::Button* button, glm::vec2 point) {
        return engine::buttonAt(*runtime, point) == button;
    }

    // Each button a player sees is either wholly usable or wholly behind an open panel; the
    // usable ones sit on the canvas, are big enough for a thumb, and keep apart.
    void expectThumbFriendly(const std::string& view) {
        SCOPED_TRACE(view);
        std::vector<engine::Button*> usable;
        for (engine::Button* b : tappable()) {
            const engine::Rect r = engine::rectOnCanvas(b->object());
            const std::string name = b->object().name();
            const glm::vec2 inset{1.0f, 1.0f};  // just inside each corner
            const std::vector<glm::vec2> probes{r.center(),
                                                r.min() + inset,
                                                r.max() - inset,
                                                {r.x + inset.x, r.y + r.height - inset.y},
                                                {r.x + r.width - inset.x, r.y + inset.y}};
            int taken = 0;
            for (const glm::vec2 p : probes)
                taken += takes(b, p) ? 1 : 0;
            EXPECT_TRUE(taken == 0 || taken == static_cast<int>(probes.size()))
                << name << " is partly covered (" << taken << " of 5 points take the tap)";
            if (taken == 0) continue;
            usable.push_back(b);
            EXPECT_GE(r.x, 0.0f) << name;
            EXPECT_GE(r.y, 0.0f) << name;
            EXPECT_LE(r.x + r.width, 1920.0f) << name;
            EXPECT_LE(r.y + r.height, 1080.0f) << name;
            EXPECT_GE(std::min(r.width, r.height), kThumb) << name;
        }
        ASSERT_FALSE(usable.empty());
        for (std::size_t i = 0; i < usable.size(); ++i) {
            const engine::Rect r = engine::rectOnCanvas(usable[i]->object());
            for (std::size_t j = i + 1; j < usable.size(); ++j) {
                const engine::Rect q = engine::rectOnCanvas(usable[j]->object());
                const bool apart = r.x + r.width <= q.x || q.x + q.width <= r.x ||
                                   r.y + r.height <= q.y || q.y + q.height <= r.y;
                EXPECT_TRUE(apart)
                    << usable[i]->object().name() << " overlaps " << usable[j]->object().name();
            }
        }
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
