// A player's first run, walked headless through the real game with a play script.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(MenuWalkTest, AFirstRunReachesTheSecondCareerLevelAndComesBackToTheMenu) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("skyway-walk-" + std::to_string(::getpid()));
    const std::string command = std::string(SKYWAY_BINARY) + " --headless --data-dir " +
                                dir.string() + " --script " + SKYWAY_SOURCE_DIR +
                                "/tests/scenes/scripts/first_run.skw 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        out += buffer.data();
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_EQ(out.find("FAIL"), std::string::npos) << out;
}

}  // namespace
