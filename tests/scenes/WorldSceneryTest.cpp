// The worlds around the tracks as the real scene builders make them: each environment of the
// gameplay scene and each weather of the garage flow's levels shows its own scenery, and none
// of it stands on the track being played.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/AssetPaths.h"
#include "gameplay/GameManager.h"
#include "garageflow/play/ShippedLevelFixture.h"
#include "menu/MenuManager.h"
#include "platform/core/IndexedName.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/ControllerSettings.h"
#include "scenes/garageflow/FinalWorld.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace {

using engine::SceneObject;

// Horizontal distance from a point to a route polyline.
float offRoute(glm::vec3 p, const std::vector<glm::vec3>& route) {
    // A route with fewer than two points has no segment and returns this maximum, which would pass
    // any clearance check. The tests therefore assert that a route has more than five points
    // before measuring.
    float best = std::numeric_limits<float>::max();
    // Written as i + 1 < size because size - 1 would wrap around on an empty route.
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        // Height is dropped, so a piece far below or above the track still counts as standing on
        // it.
        const glm::vec2 a{route[i].x, route[i].z}, b{route[i + 1].x, route[i + 1].z};
        const glm::vec2 q{p.x, p.z}, ab = b - a;
        // The nearest point is held within the segment. For a segment from (0, 0) to (10, 0) and a
        // point at (13, 4), t is 1.3 and becomes 1, giving a distance of 5. The small minimum
        // avoids a division by zero when two route points coincide.
        const float t =
            std::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, glm::length(q - (a + ab * t)));
    }
    return best;
}

std::vector<glm::vec3> routeOf(engine::Runtime& runtime, const std::string& path) {
    const auto level =
        std::dynamic_pointer_cast<const engine::DataTemplate>(runtime.assets().load(path));
    // Empty when the asset is absent or is not a data template, which the callers catch by
    // checking the size.
    return level ? level->route() : std::vector<glm::vec3>{};
}

// Model-drawn pieces directly under `root`, counted by node.
std::map<std::string, int> nodesUnder(SceneObject& root, const std::string& model,
                                      std::vector<SceneObject*>* pieces = nullptr) {
    std::map<std::string, int> nodes;
    // Only direct children are looked at, so anything hung below a piece, such as a lamp's glow,
    // is not counted.
    for (SceneObject* child : root.transform().children()) {
        const auto* mesh = child->get<engine::MeshRenderer>();
        if (!mesh || mesh->model != model) continue;
        ++nodes[mesh->node];
        // Appends without clearing, so the caller passes an empty list.
        if (pieces) pieces->push_back(child);
    }
    return nodes;
}

class EnvironmentSceneryTest : public testing_support::ContentFixture {
protected:
    EnvironmentSceneryTest() : ContentFixture(testing_support::gamePlayScenes()) {
        // Process-wide state that an earlier test may have left changed.
        engine::ControllerSettings::Instance().reset();
        game::GameManager::winbool = game::GameManager::failbool = false;
    }
};

// Loads the gameplay scene for every pairing of the two levels and four environments, then checks
// the variety of pieces, their number, their distance from the route and the ground's texture.
TEST_F(EnvironmentSceneryTest, EachEnvironmentFillsItsWorldAndKeepsOffTheTrack) {
    const struct {
        int env;
        const char* model;
        const char* ground;
        std::vector<const char*> kinds;  // what a player must see around the track
    } environments[] = {
        {0, "models/scenery/mountain.glb", "grass", {"Pine", "Rock"}},
        {1, "models/scenery/snow.glb", "snow", {"SnowyPine", "IceBlock", "Drift"}},
        {2, "models/scenery/desert.glb", "sand", {"Dune", "Cactus", "DesertRock"}},
        {3, "models/scenery/city.glb", "asphalt", {"Tower", "Office", "StreetLight"}},
    };
    // A level that turns and one that runs long: the scenery must follow each route.
    for (const int levelIndex : {3, 12}) {
        // The level index counts from 0 while the asset paths count from 1, so index 3 is level 4
        // both in the trace and in the route loaded below.
        for (const auto& e : environments) {
            SCOPED_TRACE("career level " + std::to_string(levelIndex + 1) + ", env " +
                         std::to_string(e.env));
            // Mode, level and environment are all set before the load, so they are in place when
            // the scene is built.
            game::MenuManager::singleModeIntValue = game::mode::Career;
            prefs.setInt(game::currentLevelKey(game::mode::Career), levelIndex);
            prefs.setInt(game::keys::env, e.env);
            ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
            frames(2);
            SceneObject* set = runtime->activeScene().find(engine::indexedName("sets", e.env));
            ASSERT_NE(set, nullptr);
            ASSERT_TRUE(set->activeInHierarchy());

            std::vector<SceneObject*> pieces;
            const auto nodes = nodesUnder(*set, e.model, &pieces);
            // The count is asked first because at() throws for a kind that is absent; a missing
            // kind is then reported as 0. More than 3 means at least four of each.
            for (const char* kind : e.kinds)
                EXPECT_GT(nodes.count(kind) ? nodes.at(kind) : 0, 3) << kind;
            EXPECT_GE(pieces.size(), 150u);

            const auto route =
                routeOf(*runtime, *game::levelAssetPath(game::mode::Career, levelIndex + 1));
            ASSERT_GT(route.size(), 5u);
            for (SceneObject* piece : pieces)
                EXPECT_GE(offRoute(piece->transform().position(), route), 12.0f)
                    << piece->name() << " stands on the track";

            // The ground has to stay the first child of its set, since it is found here by
            // position and not by name.
            const SceneObject* ground = set->transform().child(0);
            ASSERT_NE(ground, nullptr);
            EXPECT_EQ(ground->get<engine::MeshRenderer>()->texture, e.ground);
        }
    }
}

// Free mode drives on a wide plaza, not a lane: the city's towers must not rise through it.
TEST_F(EnvironmentSceneryTest, FreeModeSceneryStandsClearOfThePlaza) {
    game::MenuManager::singleModeIntValue = game::mode::Free;
    prefs.setInt(game::keys::env, 3);
    ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
    frames(2);
    SceneObject* set = runtime->activeScene().find("sets[3]");
    ASSERT_NE(set, nullptr);
    std::vector<SceneObject*> pieces;
    // Only the list of pieces is wanted here, so the counts by node are dropped.
    nodesUnder(*set, "models/scenery/city.glb", &pieces);
    EXPECT_GE(pieces.size(), 100u);
    for (SceneObject* piece : pieces) {
        // The box tested is the plaza widened by 5 units on each side. It is the piece's origin
        // that must lie outside, not its whole width.
        const glm::vec3 p = piece->transform().position();
        // The plaza's tiles cover x -75..75 and z -15..135.
        EXPECT_FALSE(std::abs(p.x) < 80.0f && p.z > -20.0f && p.z < 140.0f)
            << piece->name() << " stands under the plaza at " << p.x << ", " << p.z;
    }
}

// ---- the garage flow ----

unsigned seedForRow(int row) {
    // Tries seeds from 1 upwards until the first draw gives the wanted row. The row must be one
    // that range(0, 5) can return, or the search would not end. It holds for a level only if the
    // weather is the first thing drawn after seeding, which the weather test asserts.
    for (unsigned seed = 1;; ++seed) {
        engine::Random r(seed);
        if (r.range(0, 5) == row) return seed;
    }
}

class GarageWorldTest : public testing_support::ShippedLevelFixture {
protected:
    SceneObject& find(const std::string& name) {
        SceneObject* o = runtime->activeScene().find(name, true);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    std::vector<SceneObject*> pieces(const std::string& model) {
        std::vector<SceneObject*> out;
        nodesUnder(find("scenery"), model, &out);
        return out;
    }
    // Takes the first object whose name starts with Road and that has a mesh. The red channel
    // stands for brightness, and -1 means no such mesh was found.
    float roadBrightness() {
        for (const auto& object : runtime->activeScene().objects()) {
            if (!object->name().starts_with("Road")) continue;
            if (const auto* mesh = object->get<engine::MeshRenderer>()) return mesh->color.r;
        }
        return -1.0f;
    }
};

// Opens the same level under each roll, so differences in ground, pines, grass, lights and road
// come from the weather and not from the level.
TEST_F(GarageWorldTest, EachWeatherDressesTheWorld) {
    using game::garageflow::WorldLook;
    // Day has to come before Rain, because the wet road is compared with the brightness noted on
    // the dry one.
    const struct {
        int row;
        WorldLook look;
        const char* ground;
        bool lightsOn;
    } rolls[] = {{4, WorldLook::Day, "grass", false},
                 {1, WorldLook::Evening, "grass", true},
                 {2, WorldLook::Rain, "grass", true},
                 {3, WorldLook::Snow, "snow", false}};
    std::map<WorldLook, glm::vec3> grounds;
    float dryRoad = -1.0f;
    for (const auto& roll : rolls) {
        SCOPED_TRACE("roll " + std::to_string(roll.row));
        // The generator is seeded before the level is opened, since the roll is made during
        // opening.
        runtime->random().seed(seedForRow(roll.row));
        open(1, 12);
        // Stops here if the seed did not produce the wanted roll; the checks below would otherwise
        // judge a different weather.
        ASSERT_EQ(gm().weatherRoll, roll.row);
        const auto* weather = find("world").get<game::garageflow::WorldWeather>();
        ASSERT_NE(weather, nullptr);
        EXPECT_EQ(weather->look(), roll.look);

        const auto* ground = find("ground").get<engine::MeshRenderer>();
        EXPECT_EQ(ground->texture, roll.ground);
        // Kept for the comparisons after the loop, which need the grounds of several weathers at
        // once.
        grounds[roll.look] = ground->color;

        // Pines stand green by day and white in snow; grass tufts vanish under the snow.
        const bool snow = roll.look == WorldLook::Snow;
        const auto nature = nodesUnder(find("scenery"), "models/scenery/mountain.glb");
        const auto snowy = nodesUnder(find("scenery"), "models/scenery/snow.glb");
        EXPECT_EQ(snowy.count("SnowyPine") > 0, snow);
        EXPECT_EQ(nature.count("Pine") > 0, !snow);
        // Tufts may still be in the scene under snow but switched off, so they are counted by
        // their active flag and not by their presence.
        int grassShown = 0, lightsShown = 0, lights = 0;
        for (SceneObject* piece : pieces("models/scenery/mountain.glb"))
            if (piece->get<engine::MeshRenderer>()->node == "Grass" && piece->activeSelf())
                ++grassShown;
        for (SceneObject* piece : pieces("models/scenery/city.glb")) {
            // The glows hang below the city pieces as children. They are counted in total and when
            // lit, so the check can demand all or none and not merely some.
            for (SceneObject* glow : piece->transform().children()) {
                ++lights;
                if (glow->activeSelf()) ++lightsShown;
            }
        }
        EXPECT_EQ(grassShown > 0, !snow);
        ASSERT_GT(lights, 0);
        EXPECT_EQ(lightsShown, roll.lightsOn ? lights : 0);

        // With a dry value of 0.5 the wet road must come out below 0.4.
        if (roll.look == WorldLook::Day) dryRoad = roadBrightness();
        if (roll.look == WorldLook::Rain) {
            EXPECT_LT(roadBrightness(), dryRoad * 0.8f) << "no wet deck";
        }
    }
    // Rain darkens the ground; snow whitens it.
    EXPECT_LT(grounds[WorldLook::Rain].g, grounds[WorldLook::Day].g * 0.8f);
    // An absolute limit, so the snow ground must be nearly white whatever the day ground looks
    // like.
    EXPECT_GT(grounds[WorldLook::Snow].r, 0.85f);
}

TEST_F(GarageWorldTest, TheSnowParkIsSnowyAtNightAndSceneryKeepsOffEveryTrack) {
    // Row 4 gives Day in the test above, so the snow found here has to come from the level itself
    // and not from the roll.
    runtime->random().seed(seedForRow(4));  // a clear morning
    open(2, 3);
    EXPECT_EQ(find("world").get<game::garageflow::WorldWeather>()->look(),
              game::garageflow::WorldLook::Snow);
    EXPECT_EQ(find("mountain0").get<engine::MeshRenderer>()->texture, "snow");
    // Each pair is a mode and a level, which also form the route's path, such as Garage
    // Levels/Mode1/Level77.
    for (const auto& [mode, level] : {std::pair{1, 1}, std::pair{1, 77}, std::pair{2, 3}}) {
        SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
        open(mode, level);
        const auto route = routeOf(*runtime, "Garage Levels/Mode" + std::to_string(mode) +
                                                 "/Level" + std::to_string(level));
        ASSERT_GT(route.size(), 5u);
        int count = 0;
        // Goes over every direct child whatever its model, so pieces from all the scenery models
        // must keep the distance and count towards the 150.
        for (SceneObject* piece : find("scenery").transform().children()) {
            ++count;
            EXPECT_GE(offRoute(piece->transform().position(), route), 12.0f)
                << piece->name() << " stands on the track";
        }
        EXPECT_GE(count, 150);
    }
}

}  // namespace
