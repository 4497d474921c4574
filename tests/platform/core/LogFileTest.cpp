// The log file stays bounded however long the game runs: a full file is set aside as NAME.1
// and a fresh one begins, keeping the newest lines.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

std::string lastLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line))
        last = line;
    return last;
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("skyway-log-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "skyway.log";
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    fs::path file;
};

TEST_F(LogFileTest, AFrameByFrameLineNeverGrowsTheFilesPastTheirBound) {
    constexpr std::uintmax_t kMax = 4096;
    engine::Log log;
    log.addSink(std::make_shared<engine::FileSink>(file, kMax));
    // The rolling tyre's line, once a frame for about a minute of play.
    for (int frame = 0; frame < 4000; ++frame) {
        log.debug(frame % 7 == 6 ? "False" : "True");
        ASSERT_LT(fs::file_size(file), kMax + 64) << frame;
    }
    log.debug("last frame");

    const fs::path older = engine::FileSink::rotatedPath(file);
    ASSERT_TRUE(fs::exists(older));
    EXPECT_GT(fs::file_size(older), kMax / 2);
    EXPECT_LT(fs::file_size(older), kMax + 64);
    // Only one older file is kept: the whole log stays near twice the bound.
    EXPECT_FALSE(fs::exists(dir / "skyway.log.2"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    // The newest lines are in the live file, written whole.
    EXPECT_EQ(lastLine(file), "[debug] last frame");
    EXPECT_EQ(lastLine(older).rfind("[debug] ", 0), 0u);
}

TEST_F(LogFileTest, AFileLeftFullByAnEarlierRunIsSetAsideAtStart) {
    {
        std::ofstream earlier(file);
        earlier << std::string(5000, 'x') << '\n';
    }
    engine::FileSink sink(file, 4096);
    sink.write(engine::LogLevel::Warning, "started again");
    EXPECT_EQ(fs::file_size(engine::FileSink::rotatedPath(file)), 5001u);
    EXPECT_EQ(lastLine(file), "[warning] started again");
    EXPECT_LT(fs::file_size(file), 100u);
}

TEST_F(LogFileTest, ASmallFileIsAppendedTo) {
    {
        std::ofstream earlier(file);
        earlier << "[debug] from before\n";
    }
    engine::FileSink sink(file, 4096);
    sink.write(engine::LogLevel::Debug, "True");
    EXPECT_FALSE(fs::exists(engine::FileSink::rotatedPath(file)));
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "[debug] from before");
    EXPECT_EQ(lastLine(file), "[debug] True");
}

}  // namespace
