// The files the game reads as it starts (ads.json and links.json among the assets, consent.json
// in the data directory) may be missing, garbage or a directory: the player still gets from the
// splash to the menu.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/Skyway.h"
#include "support/TempDirectory.h"

namespace {

using testing_support::ProcessRun;
using testing_support::skyway;

// The order must match the words in PrintTo(), which uses the value as an index.
enum class Damage { Missing, Directory, Garbage };

struct BadFile {
    const char* name;
    bool inAssets;  // else in the data directory
    Damage damage;
    friend void PrintTo(const BadFile& c, std::ostream* os) {
        static constexpr const char* kDamage[] = {"missing", "directory", "garbage"};
        *os << c.name << " " << kDamage[static_cast<int>(c.damage)];
    }
};

class StartUpFilesTest : public ::testing::TestWithParam<BadFile> {
protected:
    // The shipped assets, linked one by one, with the file under test left out.
    void linkAssetsExcept(const std::string& left) {
        const std::filesystem::path shipped = SKYWAY_SOURCE_DIR "/assets";
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            // An empty `left` equals no file name, so everything is linked when the damaged file
            // belongs in the data directory.
            if (entry.path().filename() == left) continue;
            std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
        }
    }
    // Missing needs no action, because the file was either left out of the links or never created.
    // For an asset this must follow linkAssetsExcept() with the same name; otherwise the garbage
    // would be written through the link into the shipped file.
    static void damage(const std::filesystem::path& file, Damage how) {
        // A directory takes the file's place, and the one inside keeps it from being empty, so a
        // plain remove() cannot clear it away.
        if (how == Damage::Directory) std::filesystem::create_directories(file / "inside");
        if (how == Damage::Garbage) std::ofstream(file) << "\x01\xff{ \"links\": [ not json";
    }

    // Must stay declared before the two paths, since members are initialised in order of
    // declaration and both start from dir.path().
    testing_support::TempDirectory dir;
    std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::path data = dir.path() / "data";
};

TEST_P(StartUpFilesTest, TheSplashStillHandsOverToTheMenu) {
    const BadFile& c = GetParam();
    // Creating a symbolic link does not create its parent directory, so this comes before the
    // linking.
    std::filesystem::create_directories(assets);
    std::filesystem::create_directories(data);
    linkAssetsExcept(c.inAssets ? c.name : "");
    damage((c.inAssets ? assets : data) / c.name, c.damage);
    const auto script = dir.path() / "to-menu.skw";
    // No case starts with a valid consent file, so the consent panel is expected in all of them
    // and has to be accepted before the menu can open.
    std::ofstream(script) << "until 3 shown consentPanel\n"
                             "press consent.accept\n"
                             "until 8 scene MainMenu\n"
                             "until 2 shown ProfilePanel\n";
    const ProcessRun run = skyway("--headless --assets " + assets.string() + " --data-dir " +
                                  data.string() + " --script " + script.string());
    EXPECT_EQ(run.status, 0) << run.out;
    // The number is that of the script's lines above, so adding or removing a command means
    // changing it here.
    EXPECT_NE(run.out.find("script: 4 commands, 0 failed"), std::string::npos) << run.out;
}

// Three files times three kinds of damage. There is no name generator, so GoogleTest numbers the
// cases and PrintTo() shows which one failed.
INSTANTIATE_TEST_SUITE_P(EachFileEachDamage, StartUpFilesTest,
                         ::testing::Values(BadFile{"ads.json", true, Damage::Missing},
                                           BadFile{"ads.json", true, Damage::Directory},
                                           BadFile{"ads.json", true, Damage::Garbage},
                                           BadFile{"links.json", true, Damage::Missing},
                                           BadFile{"links.json", true, Damage::Directory},
                                           BadFile{"links.json", true, Damage::Garbage},
                                           BadFile{"consent.json", false, Damage::Missing},
                                           BadFile{"consent.json", false, Damage::Directory},
                                           BadFile{"consent.json", false, Damage::Garbage}));

}  // namespace
