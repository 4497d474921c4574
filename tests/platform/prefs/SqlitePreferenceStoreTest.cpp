// What only the file-backed store does: keep values across runs and kills, and survive bad files,
// unwritable places and failing writes without losing the run.
#include "SqliteStoreFixture.h"

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Exercises the file-backed store against a real scratch file: values are written, the store is
// closed, killed or denied its file, and a store opened on the same path shows what was kept. The
// fixture supplies that path and a log whose error lines are part of what is checked. Bad files
// come from small maker functions passed as test parameters; each returns the bytes it left, which
// are later compared with the copy moved aside. A store has to be closed before its file is read,
// overwritten or reopened, hence the inner scopes and the reset.
class SqlitePreferenceStoreTest : public SqliteStoreFixture {
protected:
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> result;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            // Side files ending in -wal or -shm are skipped, so one bad file counts as one aside
            // copy even if such files were moved along with it.
            if (name.starts_with(std::string(kPreferenceFileName) + ".corrupt-") &&
                !name.ends_with("-wal") && !name.ends_with("-shm")) {
                result.push_back(entry.path());
            }
        }
        return result;
    }
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    {
        auto store = open();
        ASSERT_TRUE(store->persistent());
        for (const auto& c : roundTripCases()) {
            // A stale value of another kind first, so the reopened kind must come from the row.
            if (std::holds_alternative<std::string>(c.value)) {
                store->setInt(c.key, 99);
            } else {
                store->setString(c.key, "stale");
            }
            writeValue(*store, c.key, c.value);
        }
    }
    auto reopened = open();
    ASSERT_TRUE(reopened->persistent());
    for (const auto& c : roundTripCases())
        expectReadsAs(*reopened, c.key, c.value);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(SqlitePreferenceStoreTest, EveryWriteThatReturnedSurvivesSigkill) {
    constexpr std::int32_t kAcksBeforeKill = 300;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child only writes and reports; it never returns into the test framework.
        close(fds[0]);
        Log childLog;
        // The connection is opened after the fork because a SQLite connection must not be carried
        // across one; the parent opens its own only once the child is gone.
        SqlitePreferenceStore store(file, childLog);
        for (std::int32_t i = 0;; ++i) {
            store.setInt("lap" + std::to_string(i), i);
            store.setInt("lastLap", i);
            // The index is sent only after both setInt calls have returned, so an index in the
            // pipe stands for finished writes. Four bytes go into a pipe in one piece, so the
            // parent does not read half an index.
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
    }
    // The parent must drop its copy of the write end, or the read loop would wait forever instead
    // of seeing the end of the pipe once the child dies.
    close(fds[1]);

    std::int32_t lastAck = -1;
    std::int32_t acks = 0;
    std::int32_t index = 0;
    while (read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
        EXPECT_EQ(index, lastAck + 1);
        lastAck = index;
        // Kill mid-loop; acks already in the pipe are still read, they count as returned writes.
        if (++acks == kAcksBeforeKill) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    // Reaping the child first means its process, and any file locks it held, are gone before the
    // parent opens the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // Indexes start at 0, so the 300th ack carries 299.
    ASSERT_GE(lastAck, kAcksBeforeKill - 1);

    auto store = open();
    ASSERT_TRUE(store->persistent());
    std::vector<std::int32_t> missing;
    for (std::int32_t i = 0; i <= lastAck; ++i) {
        if (store->getInt("lap" + std::to_string(i)) != i) missing.push_back(i);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " acknowledged writes lost, first "
                                 << missing.front();
    // May be larger than lastAck: the child can have stored the next lap and been killed before
    // reporting it.
    EXPECT_GE(store->getInt("lastLap"), lastAck);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

struct BadFileCase {
    std::string name;
    // Leaves something unusable at `file`; returns the bytes that must be kept aside.
    std::string (*make)(const fs::path& file);

    // GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
    // raw bytes of the struct.
    friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }
};

std::string garbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 512; ++i)
        bytes += "not a database; \x01\x02\xff ";
    writeFile(file, bytes);
    return bytes;
}

// Returns void because ASSERT_EQ leaves the function with a plain return; a failed open therefore
// ends only this helper, not the calling test.
void execOrFail(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A valid SQLite database whose prefs table has other columns, so the file opens as a database and
// only its table gives it away.
std::string foreignTable(const fs::path& file) {
    execOrFail(file, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2);");
    return readFile(file);
}

std::string truncatedStore(const fs::path& file) {
    {
        Log quiet;
        SqlitePreferenceStore store(file, quiet);
        for (int i = 0; i < 2000; ++i)
            store.setString("key" + std::to_string(i), "value");
    }
    std::string bytes = readFile(file);
    // Cutting the file in half keeps the SQLite header at its start, so it still begins like a
    // real database while later pages are missing.
    bytes.resize(bytes.size() / 2);
    writeFile(file, bytes);
    return bytes;
}

class SqliteBadFileTest : public SqlitePreferenceStoreTest,
                          public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SqliteBadFileTest, IsMovedAsideAndAFreshStoreStarts) {
    const std::string kept = GetParam().make(file);
    ASSERT_FALSE(kept.empty());

    {
        auto store = open();
        EXPECT_TRUE(store->persistent());
        // key1 is one of the keys truncatedStore wrote, so reading it as absent shows that nothing
        // of the old file is carried over.
        EXPECT_EQ(store->getInt("key1"), 0);
        EXPECT_EQ(store->getString("key1"), "");
        store->setInt("TotalCash", 300);
        EXPECT_EQ(store->getInt("TotalCash"), 300);
    }

    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so a mismatch prints this message rather than two binary files.
    EXPECT_TRUE(readFile(aside.front()) == kept) << "the aside copy differs from the bad file";
    const auto lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find(file.string()), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find(aside.front().string()), std::string::npos) << lines.front();

    // Drops the error from the first open, so the check below sees only what the reopening logs.
    capture->clear();
    EXPECT_EQ(open()->getInt("TotalCash"), 300);  // the fresh file is a working store
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(BadFiles, SqliteBadFileTest,
                         ::testing::Values(BadFileCase{"Garbage", garbage},
                                           BadFileCase{"ForeignTable", foreignTable},
                                           BadFileCase{"Truncated", truncatedStore}));

TEST_F(SqlitePreferenceStoreTest, ASecondBadFileDoesNotReplaceTheFirstAsideCopy) {
    writeFile(file, std::string(4096, 'A'));
    // The returned store is a temporary and closes at the end of this statement, leaving the file
    // free to be overwritten.
    open();
    writeFile(file, std::string(4096, 'B'));
    open();

    std::vector<std::string> contents;
    for (const auto& path : asideFiles())
        contents.push_back(readFile(path));
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(4096, 'A'), std::string(4096, 'B')}));
}

TEST_F(SqlitePreferenceStoreTest, AnUnwritablePlaceGivesAStoreInMemory) {
    // A regular file stands where the parent directory should be, so nothing can be created
    // beneath it, whatever rights the test runs with.
    writeFile(dir.path() / "not-a-directory", "x");
    SqlitePreferenceStore store(dir.path() / "not-a-directory" / kPreferenceFileName, log);

    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(errors().size(), 1u);
    store.setInt("sound", 1);
    store.setString("Name", "Ada");
    EXPECT_EQ(store.getInt("sound"), 1);
    EXPECT_EQ(store.getString("Name"), "Ada");
    EXPECT_EQ(readFile(dir.path() / "not-a-directory"), "x");
}

TEST_F(SqlitePreferenceStoreTest, AFailingWriteIsLoggedAndTheRunKeepsTheValue) {
    auto store = open();
    ASSERT_TRUE(store->persistent());
    store->setInt("TotalCash", 100);

    // Another connection holding the write lock makes the store's write fail after its timeout.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, sqlite3_close);
    ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->setInt("TotalCash", 500);
    EXPECT_EQ(store->getInt("TotalCash"), 500);
    const auto lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("TotalCash"), std::string::npos) << lines.front();

    // The lock is released so that the next write can succeed; that write must not bring the
    // failed 500 along, and the file still holds 100.
    ASSERT_EQ(sqlite3_exec(other.get(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("SelectedCar", 3);
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("TotalCash"), 100);  // the failed write never reached the file
    EXPECT_EQ(reopened->getInt("SelectedCar"), 3);
    // Still the one error from the blocked write: neither the later write nor the reopening added
    // another.
    EXPECT_EQ(errors().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
