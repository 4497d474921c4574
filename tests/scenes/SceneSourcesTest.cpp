// The scene builders' sources keep one owner for each fact: colours live in the palette, a
// button's binding text and handler come from one declaration (the UI builder's ButtonCall),
// and an operation is listed under its own name, so the text a script presses names the
// function that runs.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

struct Finding {
    std::string file;
    std::string text;
};

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every match of `pattern` in the C++ files under `root`, except those `exempt` names.
std::vector<Finding> matches(const fs::path& root, const std::regex& pattern,
                             const std::vector<std::string>& exempt = {}) {
    std::vector<Finding> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        if (std::find(exempt.begin(), exempt.end(), file) != exempt.end()) continue;
        const std::string text = contents(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m)
            found.push_back({file, m->str()});
    }
    return found;
}

// A colour constant of a scene's own: `const glm::vec4 kShade{...}` and the like.
std::vector<Finding> ownColours(const fs::path& scenes) {
    static const std::regex colour(R"(glm::vec4\s+k[A-Z]\w*\s*[\{=\[])");
    return matches(scenes, colour, {"UiPalette.h"});
}

// A button's binding or handler written on its own, where the two could disagree.
std::vector<Finding> looseButtonWiring(const fs::path& scenes) {
    static const std::regex wiring(R"(\b(onClick|onRelease|binding|releaseBinding)\s*=[^=])");
    return matches(scenes, wiring, {"SceneBuilder.cpp"});
}

// An operation listed under a name other than its function's: `operation("Back", &X::Quit)`.
std::vector<Finding> misnamedOperations(const fs::path& src) {
    static const std::regex entry(R"re(operation\(\s*"(\w+)"\s*,\s*&[\w:]*::(\w+)\s*\))re");
    std::vector<Finding> found;
    for (const Finding& f : matches(src, entry)) {
        std::smatch m;
        std::regex_search(f.text, m, entry);
        if (m[1] != m[2]) found.push_back(f);
    }
    return found;
}

std::string describe(const std::vector<Finding>& list) {
    std::string text;
    for (const auto& f : list)
        text += "  " + f.file + ": " + f.text + "\n";
    return text;
}

const fs::path kSources = fs::path(SKYWAY_SOURCE_DIR) / "src";

TEST(SceneSources, TheShippedScenesKeepEachFactOnce) {
    const auto colours = ownColours(kSources / "scenes");
    EXPECT_TRUE(colours.empty()) << "colours outside UiPalette.h:\n" << describe(colours);
    const auto wiring = looseButtonWiring(kSources / "scenes");
    EXPECT_TRUE(wiring.empty()) << "buttons wired outside UiBuilder:\n" << describe(wiring);
    const auto names = misnamedOperations(kSources);
    EXPECT_TRUE(names.empty()) << "operations under another name:\n" << describe(names);
}

// The checks themselves, on a small tree: each row is one planted line and whether it is caught.
TEST(SceneSources, APlantedCopyIsCaught) {
    struct Case {
        const char* file;
        const char* line;
        bool colour = false;
        bool wiring = false;
        bool misnamed = false;
    };
    const Case cases[] = {
        {.file = "garageflow/GarageScene.cpp",
         .line = "const glm::vec4 kRed{0.85f, 0.2f, 0.15f, 0.9f};",
         .colour = true},
        {.file = "GamePlayScene.cpp",
         .line = "constexpr glm::vec4 kShellRed{1, 0, 0, 1};",
         .colour = true},
        {.file = "UiPalette.h", .line = "inline const glm::vec4 kRed{0.85f, 0.2f, 0.15f, 1};"},
        {.file = "MedalViews.cpp", .line = "const glm::vec4 tint = kGold;"},
        {.file = "garageflow/FinalScene.cpp",
         .line = "button.onClick = [&gm] { gm.Restart(); };",
         .wiring = true},
        {.file = "MainMenuScene.cpp", .line = "b.binding = \"Load_level()\";", .wiring = true},
        {.file = "GamePlayScene.cpp", .line = "nitro.onRelease = [] {};", .wiring = true},
        {.file = "SceneBuilder.cpp", .line = "b.onClick = std::move(run);"},
        {.file = "DrivingPanel.cpp", .line = "if (b.binding == \"x\") return;"},
        {.file = "MenuManager.h",
         .line = "engine::operation(\"playGame\", &MenuManager::edit_profile),",
         .misnamed = true},
        {.file = "MenuManager.h",
         .line = "engine::operation(\"playGame\", &MenuManager::playGame),"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        testing_support::TempDirectory dir;
        const fs::path file = dir.path() / c.file;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "namespace game {\n" << c.line << "\n}\n";
        EXPECT_EQ(!ownColours(dir.path()).empty(), c.colour);
        EXPECT_EQ(!looseButtonWiring(dir.path()).empty(), c.wiring);
        EXPECT_EQ(!misnamedOperations(dir.path()).empty(), c.misnamed);
    }
}

}  // namespace
