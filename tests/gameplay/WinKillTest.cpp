// The real game killed (SIGKILL) in the seconds between a won level and its win panel: the next
// run's store holds the level's progress and its reward, not the progress alone.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "store/Keys.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An int the running game has written, read without disturbing it; nothing while unwritten.
std::optional<int> peekInt(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 50);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// The first career level driven to its win, then held open on the win panel, so a kill at any
// moment after the win lands on a running game.
pid_t startLevel(const fs::path& dataDir) {
    const fs::path script = dataDir / "win-and-wait.skw";
    fs::create_directories(dataDir);
    std::ofstream(script) << "drive autopilot\nuntil 180 shown gamePlayPanels[4]\nwait 3600\n";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execl(SKYWAY_BINARY, "skyway", "--headless", "--mode", "2", "--level", "1", "--script",
                script.c_str(), "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

TEST(WinKillTest, KilledBeforeTheWinPanelTheProgressAndTheRewardAreBothKept) {
    // How long after the progress is on disk each trial kills the game. The win panel comes
    // 5 s of game time after the win; headless, with the level already torn down, that passes
    // within milliseconds, so the earliest kills land before the panel.
    const std::chrono::milliseconds delays[] = {0ms, 1ms, 2ms, 5ms, 10ms, 50ms};
    int killed = 0;
    int kept = 0;
    for (const auto delay : delays) {
        SCOPED_TRACE(std::to_string(delay.count()) + " ms after the win");
        testing_support::TempDirectory dir;
        const fs::path file = dir.path() / engine::kPreferenceFileName;
        const pid_t game = startLevel(dir.path());
        ASSERT_GT(game, 0);

        const auto deadline = std::chrono::steady_clock::now() + 120s;
        bool won = false;
        while (!won && std::chrono::steady_clock::now() < deadline) {
            won = peekInt(file, "LevelComplete") == 1;
            if (!won) std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(delay);
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        ASSERT_TRUE(won) << "the level was not won";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
        ++killed;

        // The next run opens the store the killed one left.
        engine::Log log;
        const engine::SqlitePreferenceStore next(file, log);
        EXPECT_EQ(next.getInt(game::keys::LevelComplete), 1);
        const int cash = next.getInt(game::keys::TotalCash);
        EXPECT_GE(cash, 400);
        EXPECT_LE(cash, 499);
        kept += cash >= 400 && cash <= 499 ? 1 : 0;
    }
    std::cout << "trials: " << std::size(delays) << ", killed: " << killed
              << ", reward kept: " << kept << ", reward lost: " << killed - kept << '\n';
}

}  // namespace
