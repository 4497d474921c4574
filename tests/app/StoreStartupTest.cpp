// The real game started on a data folder it cannot write, or that another copy is using: the
// progress read is kept and the player told once, or the second copy stops with a clear word.
#include "platform/core/DataDirectory.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "support/Skyway.h"
#include "support/TempDirectory.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessRun;
using testing_support::skyway;
using testing_support::TempDirectory;

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A store holding the progress of an earlier run.
void storeProgress(const fs::path& dataDir) {
    fs::create_directories(dataDir);
    engine::Log quiet;
    engine::SqlitePreferenceStore store(dataDir / engine::kPreferenceFileName, quiet);
    ASSERT_TRUE(store.persistent());
    store.setInt("TotalCash", 1362);
    store.setInt("LevelComplete", 7);
}

// The player sees the banner on the first screen, it stays dismissed across the hand-over to
// the menu, and the progress read is what the game plays on with.
constexpr const char* kMainFlowScript =
    "wait 0.5\n"
    "expect shown savenotice\n"
    "expect pref int TotalCash CASH\n"
    "press savenotice.ok\n"
    "expect hidden savenotice\n"
    "press acceptConsent()\n"
    "until 20 scene MainMenu\n"
    "expect hidden savenotice\n"
    "expect pref int TotalCash CASH\n";

// The garage flow opens on its menu, with no hand-over to wait for.
constexpr const char* kGarageFlowScript =
    "wait 0.5\n"
    "expect shown savenotice\n"
    "expect pref int TotalCash CASH\n"
    "press savenotice.ok\n"
    "expect hidden savenotice\n"
    "wait 2\n"
    "expect hidden savenotice\n";

constexpr const char* kOrdinaryUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

// Whether an ordinary user can reach the build and the assets at all: a checkout under root's
// home, for one, is closed to everybody else.
bool ordinaryUserCanRunTheGame() {
    const std::string check = std::string(kOrdinaryUser) + "sh -c 'test -x " SKYWAY_BINARY
                                                           " && test -r " SKYWAY_SOURCE_DIR
                                                           "/assets/ads.json' 2>/dev/null";
    return std::system(check.c_str()) == 0;
}

struct UnsavedCase {
    const char* name;
    // Leaves the data folder at `dataDir` unwritable; returns what to put before the command
    // (to run as another user) and keeps alive whatever holds the folder (a lock).
    std::function<std::string(const fs::path& dataDir, std::shared_ptr<void>& holder)> make;
    int cash;           // what the game must read
    const char* cause;  // a word of the reason the player is given
    bool garageFlow = false;
};

// An open connection that keeps the file locked until released.
std::shared_ptr<void> holdLock(const fs::path& file, const char* sql) {
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    std::shared_ptr<sqlite3> db(raw, sqlite3_close);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    return db;
}

const UnsavedCase kUnsavedCases[] = {
    {"FolderOfAnotherUser",
     [](const fs::path& dataDir, std::shared_ptr<void>&) {
         storeProgress(dataDir);
         fs::permissions(dataDir, fs::perms::owner_write, fs::perm_options::remove);
         // Root writes anywhere: play as an ordinary user on root's folder, as after a sudo run.
         return geteuid() == 0 ? std::string(kOrdinaryUser) : std::string();
     },
     1362, "cannot be written"},
    {"FolderOfAnotherUserGarageFlow",
     [](const fs::path& dataDir, std::shared_ptr<void>&) {
         storeProgress(dataDir);
         fs::permissions(dataDir, fs::perms::owner_write, fs::perm_options::remove);
         return geteuid() == 0 ? std::string(kOrdinaryUser) : std::string();
     },
     1362, "cannot be written", true},
    {"DataDirIsAFile",
     [](const fs::path& dataDir, std::shared_ptr<void>&) {
         writeText(dataDir, "not a folder");
         return std::string();
     },
     0, "data folder", true},
    {"WriteLockOfAnotherProgram",
     [](const fs::path& dataDir, std::shared_ptr<void>& holder) {
         storeProgress(dataDir);
         holder = holdLock(dataDir / engine::kPreferenceFileName, "BEGIN IMMEDIATE");
         return std::string();
     },
     1362, "locked"},
    {"ExclusiveLockOfAnotherProgram",
     [](const fs::path& dataDir, std::shared_ptr<void>& holder) {
         storeProgress(dataDir);
         holder = holdLock(dataDir / engine::kPreferenceFileName,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT INTO prefs VALUES ('x', 0, 1); COMMIT;");
         return std::string();
     },
     1362, "locked"},
};

class UnsavedStoreTest : public ::testing::TestWithParam<UnsavedCase> {};

TEST_P(UnsavedStoreTest, KeepsWhatWasReadAndTellsThePlayerOnce) {
    TempDirectory dir;
    const fs::path dataDir = dir.path() / "data";
    std::shared_ptr<void> holder;
    const std::string prefix = GetParam().make(dataDir, holder);
    if (prefix == kOrdinaryUser && !ordinaryUserCanRunTheGame())
        GTEST_SKIP() << "an ordinary user cannot reach " SKYWAY_BINARY;
    std::string script = GetParam().garageFlow ? kGarageFlowScript : kMainFlowScript;
    for (auto at = script.find("CASH"); at != std::string::npos; at = script.find("CASH"))
        script.replace(at, 4, std::to_string(GetParam().cash));
    writeText(dir.path() / "notice.txt", script);
    fs::permissions(dir.path() / "notice.txt", fs::perms::others_read, fs::perm_options::add);

    const ProcessRun run = skyway(std::string(GetParam().garageFlow ? "--flow garage " : "") +
                                      "--headless --data-dir " + dataDir.string() + " --script " +
                                      (dir.path() / "notice.txt").string(),
                                  /*withStderr=*/true, prefix);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(count(run.out, "FAIL"), 0u) << run.out;
    EXPECT_EQ(count(run.out, "progress cannot be saved"), 1u) << run.out;
    EXPECT_NE(run.out.find(GetParam().cause), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Causes, UnsavedStoreTest, ::testing::ValuesIn(kUnsavedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The game, started in the background on `dataDir`, until it is killed.
class RunningCopy {
public:
    explicit RunningCopy(const fs::path& dataDir) {
        const std::string data = dataDir.string();
        const char* argv[] = {SKYWAY_BINARY, "--headless", "--frames", "1000000",
                              "--data-dir",  data.c_str(), nullptr};
        posix_spawn(&pid_, SKYWAY_BINARY, nullptr, nullptr, const_cast<char**>(argv), environ);
    }
    ~RunningCopy() { kill(); }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

// Waits until someone holds the data folder's lock.
bool lockTaken(const fs::path& dataDir) {
    const fs::path file = dataDir / engine::kDataLockFileName;
    for (int i = 0; i < 600; ++i) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        if (fd >= 0) {
            const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);
            if (taken) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(TwoCopiesTest, TheSecondCopyOnOneDataFolderStopsAndAKilledFirstOneFreesIt) {
    TempDirectory dir;
    const fs::path dataDir = dir.path() / "data";
    const std::string second = "--headless --frames 5 --data-dir " + dataDir.string();

    RunningCopy first(dataDir);
    ASSERT_TRUE(lockTaken(dataDir)) << "the first copy never took the folder";
    const ProcessRun refused = skyway(second, /*withStderr=*/true);
    EXPECT_EQ(refused.status, 3) << refused.out;
    EXPECT_NE(refused.out.find("already running with the data folder " + dataDir.string()),
              std::string::npos)
        << refused.out;

    first.kill();  // a kill, not a clean exit: the lock must not outlive the process
    const ProcessRun afterKill = skyway(second, /*withStderr=*/true);
    EXPECT_EQ(afterKill.status, 0) << afterKill.out;
    EXPECT_EQ(afterKill.out.find("already running"), std::string::npos) << afterKill.out;
}

}  // namespace
