// The source tree's layers: which top-level folder of src/ may include which. The engine
// (platform/) never sees game code; the game's folders lean only on the ones below them, so a
// new include that crosses a line fails here instead of growing into a tangle.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

using Layers = std::set<std::string>;

// What each folder may include besides itself and the engine. A folder missing here is a new
// layer that has not been placed yet, which fails too.
const std::map<std::string, Layers>& allowedEdges() {
    static const std::map<std::string, Layers> edges = {
        {"platform", {}},
        {"store", {}},
        {"ads", {}},
        {"cameras", {}},
        {"track", {}},
        // The garage finds its car files through the level and vehicle paths of gameplay.
        {"garage", {"store", "gameplay"}},
        // Results feed the ads and the menu's progress; the driven car comes from the garage.
        {"menu", {"store", "ads", "cameras", "garage"}},
        {"gameplay", {"store", "ads", "cameras", "garage", "menu"}},
        {"garageflow", {"store", "gameplay"}},
        // Medals time the levels of both front-ends; their managers only report a run's end.
        {"medals", {"store", "gameplay", "garageflow"}},
        // Scenes assemble every game folder's components; the app starts them all.
        {"scenes",
         {"store", "ads", "cameras", "track", "garage", "menu", "gameplay", "garageflow",
          "medals"}},
        {"app",
         {"store", "ads", "cameras", "track", "garage", "menu", "gameplay", "garageflow", "medals",
          "scenes"}},
    };
    return edges;
}

struct Crossing {
    std::string file;
    std::string include;
};

std::string firstFolder(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// Every quoted include of the files under `root`, checked against the table. Includes name
// their folder from src/ ("menu/MenuManager.h"), so one without a folder is a crossing too.
std::vector<Crossing> crossings(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Crossing> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        const std::string layer = firstFolder(file);
        const auto rule = allowedEdges().find(layer);
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, include)) continue;
            const std::string target = match[1];
            const bool named = target.find('/') != std::string::npos;
            const std::string to = firstFolder(target);
            const bool allowed = named && rule != allowedEdges().end() &&
                                 (to == layer || to == "platform" || rule->second.contains(to));
            if (!allowed) found.push_back({file, target});
        }
    }
    return found;
}

std::string describe(const std::vector<Crossing>& list) {
    std::string text;
    for (const auto& c : list)
        text += "  " + c.file + " includes " + c.include + "\n";
    return text;
}

TEST(Layering, TheShippedSourcesKeepToTheirLayers) {
    const auto found = crossings(fs::path(SKYWAY_SOURCE_DIR) / "src");
    EXPECT_TRUE(found.empty()) << describe(found);
}

// The checker itself, on a small tree: each row is one file and whether it must be caught.
TEST(Layering, AnIncludeAcrossALineIsCaught) {
    struct Case {
        std::string file;
        std::string include;
        bool caught;
    };
    const std::vector<Case> cases = {
        {"platform/core/Clock.cpp", "menu/MenuManager.h", true},
        {"platform/core/Log.cpp", "platform/core/Clock.h", false},
        {"store/Progress.cpp", "gameplay/GameManager.h", true},
        {"gameplay/GameManager.cpp", "menu/MenuManager.h", false},
        {"menu/MenuManager.cpp", "gameplay/GameManager.h", true},
        {"garageflow/Bar.cpp", "scenes/SceneBuilder.h", true},
        {"scenes/Scene.cpp", "app/Options.h", true},
        {"app/Game.cpp", "scenes/SceneCatalog.h", false},
        {"track/Spinner.cpp", "Spinner.h", true},
        {"newfolder/Thing.cpp", "platform/core/Clock.h", true},
    };
    for (const auto& c : cases) {
        testing_support::TempDirectory dir;
        const fs::path file = dir.path() / c.file;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "// fixture\n#include <vector>\n  #include \"" << c.include
                            << "\"\n";
        EXPECT_EQ(crossings(dir.path()).size(), c.caught ? 1u : 0u)
            << c.file << " including " << c.include;
    }
}

}  // namespace
