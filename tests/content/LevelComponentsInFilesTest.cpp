// The level components a level file may name: a file that places them loads, its references
// are linked to the file's own objects, and they do their work once the level is placed.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/GameManager.h"
#include "gameplay/level/GameplayLvls.h"
#include "gameplay/level/RespawnCarGamePlay.h"
#include "menu/MenuManager.h"
#include "platform/core/Scene.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace {

namespace fs = std::filesystem;

// A fixture that writes level JSON into a folder of its own and reads it back through a second
// loader. That loader shares the base fixture's component types and log, so the tests can print
// the last captured line when a load fails.
class LevelComponentsInFilesTest : public testing_support::ContentFixture {
protected:
    LevelComponentsInFilesTest() { fs::create_directories(dir); }
    ~LevelComponentsInFilesTest() override { fs::remove_all(dir); }

    // The stream is a temporary, so the file is flushed and closed at the end of its statement,
    // before the loader opens it. The loader takes the name without ".json". A failed load comes
    // back as null, which callers must check before they instantiate.
    std::shared_ptr<const engine::DataTemplate> write(const std::string& name,
                                                      const std::string& json) {
        std::ofstream(dir / (name + ".json")) << json;
        const auto loaded = fileLoader.load(name);
        return loaded ? *loaded : nullptr;
    }

    // Must stay above the loader: members are initialised in the order they are declared, and the
    // loader is built from this path. The process id keeps test processes that run at the same
    // time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("skyway-levelfile-" + std::to_string(::getpid()));
    engine::DataAssetLoader fileLoader{dir, types, log};
};

TEST_F(LevelComponentsInFilesTest, DecorChosenByLevelAndEnvironmentFromAFile) {
    // Components refer to objects by name, and a slash steps down to a child, as in
    // "shared/desert". The order within each list matters, since the components choose by index.
    const auto level = write("Decor", R"({"name": "Decor", "components": [
        {"type": "new_env_selection", "Mountain": ["m0", "m1", "m2", "m3"], "allOtherLvls": "shared"},
        {"type": "EnvironmentLevelSettings", "environmentlvl": ["l0", "l1", "l2"]}],
      "objects": [{"name": "m0"}, {"name": "m1"}, {"name": "m2"}, {"name": "m3"},
                  {"name": "l0"}, {"name": "l1"}, {"name": "l2"},
                  {"name": "shared", "active": false,
                   "components": [{"type": "EnvironmentDecor", "sets": ["shared/mountain", "shared/snow", "shared/desert", "shared/city"]}],
                   "children": [{"name": "mountain"}, {"name": "snow"}, {"name": "desert"}, {"name": "city"}]}]})");
    ASSERT_TRUE(level) << (captured->lines().empty() ? "" : captured->lines().back().text);

    // Mode, level and environment are set before the level is instantiated, so the components find
    // them when they start in the frames below.
    game::MenuManager::singleModeIntValue = game::mode::Career;
    prefs.setInt(game::keys::CurrentLvl, 35);  // the band of ridge set 2
    prefs.setInt(game::keys::env, 2);
    engine::SceneObject& root = scene().instantiate(*level, {0, 0, 0}, {1, 0, 0, 0});
    // The shared decor starts hidden: its own component starts the frame after it is shown.
    frames(2);

    // The ridges not chosen must be gone from the hierarchy, as find returns null for them. The
    // landmarks further down must still be there and merely be inactive.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(root.transform().find("m" + std::to_string(i)) != nullptr, i == 2) << i;
    engine::SceneObject* shared = root.transform().find("shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->activeSelf());
    // Environment 2 picks the third entry of the sets, the desert. The other three children are
    // removed rather than hidden, which leaves a count of one.
    ASSERT_EQ(shared->transform().childCount(), 1);
    EXPECT_EQ(shared->transform().child(0)->name(), "desert");
    // Career index 35 has no landmark in a three-level file: all stay hidden.
    for (const char* l : {"l0", "l1", "l2"})
        EXPECT_FALSE(root.transform().find(l)->activeSelf()) << l;
}

TEST_F(LevelComponentsInFilesTest, TheGiveUpButtonAndTheSwitcherLoadFromAFile) {
    const auto level = write("Switcher", R"({"name": "Switcher", "components": [
        {"type": "GameplayLvls", "levelsD": ["a", "b"], "carTrans": "start", "CarMain": "car"},
        {"type": "RespawnCarGamePlay"},
        {"type": "btns_check", "selected_btns": ["a"], "not_selected_btns": ["b"]}],
      "objects": [{"name": "a"}, {"name": "b"}, {"name": "car"},
                  {"name": "start", "position": [5, 20, 7]}]})");
    ASSERT_TRUE(level) << (captured->lines().empty() ? "" : captured->lines().back().text);
    engine::SceneObject& root = scene().instantiate(*level, {0, 0, 0}, {1, 0, 0, 0});
    frames(1);

    auto* switcher = root.get<game::GameplayLvls>();
    ASSERT_NE(switcher, nullptr);
    // The index counts from zero, so 1 means "b" of levelsD: it is switched on and "a" off, and
    // the car is put at "start". No frame runs before the checks, so nothing can move the car and
    // its position can be compared exactly.
    switcher->activeLvlOnce(1);
    EXPECT_FALSE(root.transform().find("a")->activeSelf());
    EXPECT_TRUE(root.transform().find("b")->activeSelf());
    EXPECT_EQ(root.transform().find("car")->transform().position(), glm::vec3(5, 20, 7));

    // The flag is static and outlives the scene. Clearing it first proves that the respawn call
    // set it, and clearing it again afterwards keeps it from leaking into later tests.
    game::GameManager::failbool = false;
    root.get<game::RespawnCarGamePlay>()->GamePlayRespawn();
    EXPECT_TRUE(game::GameManager::failbool);
    game::GameManager::failbool = false;
}

}  // namespace
