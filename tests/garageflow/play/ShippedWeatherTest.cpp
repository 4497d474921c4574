// Rain and snow on the shipped levels: every mountain, the placed level's own included, wears
// the weather's texture, and none keeps a green tint under it.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "garageflow/play/ShippedLevelFixture.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"

namespace {

// The seed whose first draw of 0..4 is `row`.
unsigned seedForRow(int row) {
    for (unsigned seed = 1;; ++seed) {
        engine::Random r(seed);
        if (r.range(0, 5) == row) return seed;
    }
}

class ShippedWeatherTest : public testing_support::ShippedLevelFixture {};

TEST_F(ShippedWeatherTest, RainAndSnowTurnEveryMountainOfTheLevel) {
    const struct {
        int row;
        const char* texture;
    } rolls[] = {{2, "asphalt wet rock"}, {3, "snow"}};
    for (int mode : {1, 2}) {
        for (const auto& roll : rolls) {
            SCOPED_TRACE(std::to_string(mode) + " " + roll.texture);
            runtime->random().seed(seedForRow(roll.row));
            open(mode, 1);
            ASSERT_EQ(gm().weatherRoll, roll.row);
            int ofTheLevel = 0;
            for (engine::SceneObject* mountain : scene().findAllWithTag("mTexturesChange")) {
                const auto* mesh = mountain->get<engine::MeshRenderer>();
                ASSERT_NE(mesh, nullptr) << mountain->name();
                EXPECT_EQ(mesh->texture, roll.texture) << mountain->name();
                const glm::vec3 c = mesh->color;
                EXPECT_LT(c.g - std::max(c.r, c.b), 0.05f) << mountain->name() << " stays green";
                if (mountain->transform().parent() &&
                    mountain->transform().parent()->transform().parent() == gm().levelRefSave.get())
                    ++ofTheLevel;
            }
            EXPECT_GT(ofTheLevel, 0) << "the level's own mountains are not shown";
        }
    }
}

}  // namespace
