/*
 * Checks how the asset folder is chosen from the running binary's path. The lookup takes the
 * binary, a path relative to its folder and a fallback for when no asset folder is there. Real
 * folders are laid out on disk for each test because the answer depends on what exists. The
 * binaries themselves are never created; only their paths matter.
 */
#include "app/AssetLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A prefix laid out as the install puts it: bin/skyway and share/skyway/assets/.
class AssetLocationTest : public testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the running test keeps tests apart when they run in parallel.
        root_ = fs::temp_directory_path() /
                (std::string("skyway-asset-location-") +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted earlier run may have left, which TearDown never reached.
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefix/bin");
        fs::create_directories(root_ / "prefix/share/skyway/assets");
        fs::create_directories(root_ / "build");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(AssetLocationTest, InstalledBinaryReadsTheAssetsBesideItElseTheSourceTree) {
    const fs::path sourceAssets = "/src/skyway/assets";
    struct Case {
        const char* what;
        fs::path executable;
        fs::path expected;
    };
    const Case cases[] = {
        {"installed", root_ / "prefix/bin/skyway", root_ / "prefix/share/skyway/assets"},
        {"build tree", root_ / "build/skyway", sourceAssets},
        {"no link to the binary", fs::path{}, sourceAssets},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::findAssetDirectory(c.executable, "../share/skyway/assets", sourceAssets),
                  c.expected)
            << c.what;
    }
}

TEST_F(AssetLocationTest, AFileWhereTheAssetsBelongIsNotTakenForThem) {
    // The empty folder has to go first, or the stream could not create a file under the same name.
    fs::remove(root_ / "prefix/share/skyway/assets");
    std::ofstream(root_ / "prefix/share/skyway/assets") << "not a folder";
    EXPECT_EQ(app::findAssetDirectory(root_ / "prefix/bin/skyway", "../share/skyway/assets",
                                      "/src/assets"),
              "/src/assets");
}

TEST(DefaultAssetDirectory, ATestBinaryInTheBuildTreeReadsTheSourceTreesAssets) {
    EXPECT_EQ(app::defaultAssetDirectory(), fs::path(SKYWAY_SOURCE_DIR) / "assets");
}

}  // namespace
