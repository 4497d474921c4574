// The level counts the game's code holds are the counts of level files the generators write:
// a level added or dropped on one side only fails here, not as a locked or missing level later.
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/AssetPaths.h"
#include "garageflow/LevelSelection.h"
#include "store/Progress.h"

namespace {

namespace fs = std::filesystem;

// The numbers N of the "LevelN.json" files in `folder`; anything else there counts as 0.
std::multiset<int> levelNumbers(const fs::path& folder) {
    std::multiset<int> numbers;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool level = name.starts_with("Level") && name.ends_with(".json");
        const std::string digits = level ? name.substr(5, name.size() - 10) : "";
        numbers.insert(!digits.empty() &&
                               digits.find_first_not_of("0123456789") == std::string::npos
                           ? std::stoi(digits)
                           : 0);
    }
    return numbers;
}

std::multiset<int> oneTo(int count) {
    std::multiset<int> numbers;
    for (int n = 1; n <= count; ++n)
        numbers.insert(n);
    return numbers;
}

TEST(LevelCounts, TheGarageFlowsModesHoldLevelOneToTheirCount) {
    const fs::path shipped = fs::path(SKYWAY_SOURCE_DIR) / "assets" / "Garage Levels";
    using game::garageflow::LevelSelection;
    EXPECT_EQ(levelNumbers(shipped / "Mode1"), oneTo(LevelSelection::kMode1Levels));
    EXPECT_EQ(levelNumbers(shipped / "Mode2"), oneTo(LevelSelection::kMode2Levels));
}

TEST(LevelCounts, EveryMainFlowModeHasAFileForEachOfItsLevelsAndNoMore) {
    for (const int mode : {game::mode::Career, game::mode::Challenge, game::mode::BusStunt,
                           game::mode::Parking, game::mode::AiRace}) {
        const int count = game::shippedLevelCount(mode);
        SCOPED_TRACE("mode " + std::to_string(mode));
        ASSERT_GT(count, 0);
        for (int n = 1; n <= count + 1; ++n) {
            const auto path = game::levelAssetPath(mode, n);
            const bool exists =
                path && fs::exists(fs::path(SKYWAY_SOURCE_DIR) / "assets" / (*path + ".json"));
            EXPECT_EQ(exists, n <= count) << "level " << n;
        }
    }
}

}  // namespace
