// Grouped writes of the file-backed store: kept together across kills, a full disk and a
// database locked by someone else, without the run losing what it wrote.
#include "SqliteStoreFixture.h"

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class SqliteTransactionTest : public SqliteStoreFixture {};

// A second connection to the same file, as another program would have.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& file) {
        sqlite3* raw = nullptr;
        sqlite3_open(file.c_str(), &raw);
        db_.reset(raw);
    }
    bool exec(const char* sql) {
        return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The committed value of an int key, or -1 when the row is not in the file.
    std::int64_t committedInt(const std::string& key) {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db_.get(), "SELECT value FROM prefs WHERE key = ?1", -1, &raw, nullptr);
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(
            raw, sqlite3_finalize);
        sqlite3_bind_text(raw, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int64(raw, 0) : -1;
    }

private:
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db_{nullptr, sqlite3_close};
};

TEST_F(SqliteTransactionTest, WritesReachTheFileOnlyWhenTheOutermostGroupEnds) {
    auto store = open();
    ASSERT_TRUE(store->persistent());
    OtherConnection other(file);
    store->transaction([&] {
        store->setInt("TotalCash", 900);
        store->transaction([&] { store->setInt("PurchasedCar3", 1); });
        // The inner group joined the outer one: nothing is committed yet, the cache has it all.
        EXPECT_EQ(other.committedInt("PurchasedCar3"), -1);
        EXPECT_EQ(other.committedInt("TotalCash"), -1);
        EXPECT_EQ(store->getInt("PurchasedCar3"), 1);
        store->setString("PlayerVehicle", "car4");
    });
    EXPECT_EQ(other.committedInt("TotalCash"), 900);
    EXPECT_EQ(other.committedInt("PurchasedCar3"), 1);

    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("TotalCash"), 900);
    EXPECT_EQ(reopened->getInt("PurchasedCar3"), 1);
    EXPECT_EQ(reopened->getString("PlayerVehicle"), "car4");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// What another program holding the file does to a group: it fails as a whole.
struct LockCase {
    const char* name;
    const char* otherTakes;  // what the other connection runs while the group is written
};

class SqliteLockedTransactionTest : public SqliteTransactionTest,
                                    public ::testing::WithParamInterface<LockCase> {};

TEST_P(SqliteLockedTransactionTest, AFailedGroupKeepsAllInTheRunAndNoneInTheFile) {
    auto store = open();
    ASSERT_TRUE(store->persistent());
    store->setInt("TotalCash", 1362);

    OtherConnection other(file);
    ASSERT_TRUE(other.exec(GetParam().otherTakes));
    store->transaction([&] {
        store->setInt("TotalCash", 362);
        store->setInt("PurchasedCar5", 1);
    });
    // The run goes on with the purchase, whole.
    EXPECT_EQ(store->getInt("TotalCash"), 362);
    EXPECT_EQ(store->getInt("PurchasedCar5"), 1);
    const auto lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find(file.string()), std::string::npos) << lines.front();
    ASSERT_TRUE(other.exec("ROLLBACK"));

    // Later writes work again, and the failed group did not slip in half with them.
    store->transaction([&] { store->setInt("SelectedCar", 2); });
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("TotalCash"), 1362);
    EXPECT_EQ(reopened->getInt("PurchasedCar5"), 0);
    EXPECT_EQ(reopened->getInt("SelectedCar"), 2);
}

INSTANTIATE_TEST_SUITE_P(Locks, SqliteLockedTransactionTest,
                         ::testing::Values(LockCase{"WriteLock", "BEGIN IMMEDIATE"},
                                           LockCase{"ExclusiveLock", "BEGIN EXCLUSIVE"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteTransactionTest, AThrowUndoesTheGroupInTheRunAndTheFile) {
    auto store = open();
    store->setInt("TotalCash", 1362);
    EXPECT_THROW(store->transaction([&] {
        store->setInt("TotalCash", 362);
        store->transaction([&] { store->setInt("PurchasedCar5", 1); });
        throw std::runtime_error("purchase cancelled");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->getInt("TotalCash"), 1362);
    EXPECT_EQ(store->getInt("PurchasedCar5"), 0);
    store->setInt("Avatar", 4);  // the store is out of the group again: this one commits alone

    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("TotalCash"), 1362);
    EXPECT_EQ(reopened->getInt("PurchasedCar5"), 0);
    EXPECT_EQ(reopened->getInt("Avatar"), 4);
}

// A child writes pairs of keys in groups until it is killed at a random moment; the file must
// never hold half a pair, never less than the child was told was saved, and never go back.
TEST_F(SqliteTransactionTest, KilledAtRandomMomentsTheFileNeverHoldsHalfAGroup) {
    constexpr int kTrials = 200;
    std::mt19937 random(13);
    std::uniform_int_distribution<int> killAfterUs(0, 40000);
    int halfWritten = 0;
    int wentBack = 0;
    int acknowledgedLost = 0;
    std::int32_t previous = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Log childLog;
            SqlitePreferenceStore store(file, childLog);
            for (std::int32_t cash = store.getInt("TotalCash") + 1;; ++cash) {
                store.transaction([&] {
                    store.setInt("TotalCash", cash);
                    store.setInt("PurchasedCount", cash);
                });
                if (write(fds[1], &cash, sizeof cash) != static_cast<ssize_t>(sizeof cash))
                    _exit(3);
            }
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
        kill(child, SIGKILL);
        std::int32_t acknowledged = previous;
        std::int32_t value = 0;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
            acknowledged = value;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;

        auto store = open();
        ASSERT_TRUE(store->persistent());
        const std::int32_t cash = store->getInt("TotalCash");
        if (cash != store->getInt("PurchasedCount")) ++halfWritten;
        if (cash < previous) ++wentBack;
        if (cash < acknowledged) ++acknowledgedLost;
        previous = cash;
    }
    std::cout << "kill trials " << kTrials << ", half-written groups " << halfWritten
              << ", went back " << wentBack << ", acknowledged groups lost " << acknowledgedLost
              << ", last cash " << previous << '\n';
    EXPECT_EQ(halfWritten, 0);
    EXPECT_EQ(wentBack, 0);
    EXPECT_EQ(acknowledgedLost, 0);
    EXPECT_GT(previous, kTrials / 4) << "the children hardly wrote: the trials showed little";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// A disk that fills up under the game (here a file size limit in a child): the groups that no
// longer fit fail whole, the run keeps them in memory, and what was stored before stays.
TEST_F(SqliteTransactionTest, AFullDiskFailsGroupsCleanlyAndKeepsWhatWasStored) {
    {
        auto store = open();
        store->transaction([&] {
            store->setInt("TotalCash", 1362);
            store->setInt("PurchasedCount", 1362);
        });
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead
        auto childCapture = std::make_shared<CaptureSink>();
        Log childLog;
        childLog.addSink(childCapture);
        SqlitePreferenceStore store(file, childLog);
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string filler(2000, 'x');
        std::int32_t last = 1362;
        for (std::int32_t i = 1; i <= 200; ++i) {
            store.transaction([&] {
                store.setInt("TotalCash", 1362 + i);
                store.setString("filler" + std::to_string(i), filler);
                store.setInt("PurchasedCount", 1362 + i);
            });
            last = 1362 + i;
        }
        // The game goes on in memory: every group reads back whole.
        const bool inMemory =
            store.getInt("TotalCash") == last && store.getInt("PurchasedCount") == last;
        std::int32_t failures = 0;
        for (const auto& line : childCapture->lines())
            failures += line.level == LogLevel::Error ? 1 : 0;
        if (write(fds[1], &failures, sizeof failures) != static_cast<ssize_t>(sizeof failures))
            _exit(3);
        _exit(inMemory ? 0 : 4);
    }
    close(fds[1]);
    std::int32_t failures = 0;
    ASSERT_EQ(read(fds[0], &failures, sizeof failures), static_cast<ssize_t>(sizeof failures));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the run lost writes the disk could not take";
    EXPECT_GT(failures, 0) << "the limit never bit: the test showed nothing";

    auto store = open();
    ASSERT_TRUE(store->persistent());
    const std::int32_t cash = store->getInt("TotalCash");
    EXPECT_GE(cash, 1362);
    EXPECT_EQ(store->getInt("PurchasedCount"), cash) << "half a group reached the file";
    const int lastGroup = cash - 1362;
    if (lastGroup > 0) {
        EXPECT_EQ(store->getString("filler" + std::to_string(lastGroup)).size(), 2000u);
    }
    EXPECT_EQ(store->getString("filler" + std::to_string(lastGroup + 1)), "");
    std::cout << "full disk: " << lastGroup << " of 200 groups stored, " << failures
              << " failed whole, file reads back consistent\n";
}

}  // namespace
}  // namespace engine::testing
