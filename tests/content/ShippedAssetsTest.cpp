// Every level and car the game ships loads, builds, and holds what the car rules need.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/AssetPaths.h"
#include "platform/vehicle/CarController.h"
#include "store/Progress.h"

namespace {

// Collects depth first, with the root itself included, so a tagged object comes before its tagged
// descendants. An empty result means that nothing in the tree carries the tag.
std::vector<engine::SceneObject*> tagged(engine::SceneObject& root, const std::string& tag) {
    std::vector<engine::SceneObject*> found;
    if (root.compareTag(tag)) found.push_back(&root);
    for (engine::SceneObject* c : root.transform().children()) {
        for (engine::SceneObject* f : tagged(*c, tag))
            found.push_back(f);
    }
    return found;
}

// A mode with a level number counted from 1, the form levelAssetPath takes.
struct Level {
    int mode;
    int number;
};

std::vector<Level> allLevels() {
    std::vector<Level> levels;
    for (int m : {game::mode::Free, game::mode::Career, game::mode::Challenge, game::mode::BusStunt,
                  game::mode::Parking}) {
        for (int n = 1; n <= game::shippedLevelCount(m); ++n)
            levels.push_back({m, n});
    }
    return levels;
}

class ShippedAssetsTest : public testing_support::ContentFixture {};

TEST_F(ShippedAssetsTest, EveryLevelLoadsWithAStartARouteAndItsGoal) {
    for (const Level& l : allLevels()) {
        const std::string path = *game::levelAssetPath(l.mode, l.number);
        SCOPED_TRACE(path);
        const auto level = load(path);
        ASSERT_NE(level, nullptr);
        // Start pose and route are read from the loaded template, so they are checked before any
        // object is made. Tags can only be counted on the instance.
        EXPECT_TRUE(level->startPose());
        EXPECT_GE(level->route().size(), 2u);
        engine::SceneObject& made = scene().instantiate(*level, {0, 0, 0}, {1, 0, 0, 0});
        EXPECT_FALSE(tagged(made, "GameOver").empty());
        // A free level is not asked for a goal or save points, only for its GameOver objects
        // above.
        if (l.mode == game::mode::Free) continue;
        const char* goal = l.mode == game::mode::Parking ? "park" : "EndPoint";
        // Exactly one goal, since a second would fail as surely as none. The searches start at
        // this level's root, so other objects in the scene do not count.
        EXPECT_EQ(tagged(made, goal).size(), 1u);
        // A level without save points passes, but each one that exists must have a child.
        for (engine::SceneObject* save : tagged(made, "SavePoint")) {
            EXPECT_GE(save->transform().childCount(), 1);  // child 0 is the respawn pose
        }
        made.destroy();
        frames(1);
    }
    // Read once after the whole loop, so a logged asset complaint fails the test even when the
    // load itself returned a level.
    EXPECT_FALSE(captured->contains("Asset"));
}

TEST_F(ShippedAssetsTest, EveryVehicleLoadsAsADrivableCarWithItsNitroFlameFirst) {
    // The bus is one file, while each of the ten cars has a career and a parking version: 1 + 2 *
    // 10 = 21 paths.
    std::vector<std::string> paths = {*game::vehicleAssetPath(game::mode::BusStunt, 0)};
    for (int car = 0; car < 10; ++car) {
        paths.push_back(*game::vehicleAssetPath(game::mode::Career, car));
        paths.push_back(*game::vehicleAssetPath(game::mode::Parking, car));
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const auto car = load(path);
        ASSERT_NE(car, nullptr);
        engine::SceneObject& made = scene().instantiate(*car, {0, 30, 0}, {1, 0, 0, 0});
        EXPECT_NE(made.get<engine::CarController>(), nullptr);
        ASSERT_GE(made.transform().childCount(), 1);
        // The flame is found by its place among the children, not by name, so it must come first
        // in the file, and it must start switched off.
        EXPECT_FALSE(made.transform().child(0)->activeSelf());
        // The car is destroyed and a frame run before the next one is placed at the same spot.
        made.destroy();
        frames(1);
    }
    EXPECT_FALSE(captured->contains("Asset"));
}

// Level numbers are used as they are, so 10 gives Level10, but car indices count from zero, so 2
// gives Car3final. The free mode has one level file, which number 3 also reaches, and no vehicle
// path. Bus index 7 still gives the one bus.
TEST(AssetPathsTest, PathsByModeAndNumber) {
    EXPECT_EQ(game::levelAssetPath(game::mode::Career, 1), "All Levels/New/Level1");
    EXPECT_EQ(game::levelAssetPath(game::mode::Parking, 5), "All Levels/Parking/Level5");
    EXPECT_EQ(game::levelAssetPath(game::mode::Free, 3), "All Levels/free mode lvl");
    EXPECT_EQ(game::levelAssetPath(game::mode::AiRace, 10), "All Levels/Race/Level10");
    EXPECT_EQ(game::vehicleAssetPath(game::mode::AiRace, 2), "All Player Cars/Car3final");
    EXPECT_EQ(game::vehicleAssetPath(game::mode::Challenge, 0), "All Player Cars/Car1final");
    EXPECT_EQ(game::vehicleAssetPath(game::mode::BusStunt, 7), "All Player Cars/bus");
    EXPECT_EQ(game::vehicleAssetPath(game::mode::Parking, 9), "All Parking Cars/Car10final");
    EXPECT_EQ(game::vehicleAssetPath(game::mode::Free, 0), std::nullopt);
}

}  // namespace
