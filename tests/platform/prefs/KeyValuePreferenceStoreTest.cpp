// The browser's preference store over a storage that outlives it: what a reload finds, a
// transaction cut off halfway, a storage that refuses writes or cannot be read, and damaged
// entries.
#include "MapStorage.h"
#include "PrefsTestSupport.h"

#include "platform/core/Log.h"
#include "platform/prefs/KeyValuePreferenceStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace engine::testing {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<KeyValuePreferenceStore> open() {
        return std::make_unique<KeyValuePreferenceStore>(std::make_unique<MapStorage>(state), log);
    }
    bool logged(LogLevel level) const {
        for (const auto& line : capture->lines()) {
            if (line.level == level) return true;
        }
        return false;
    }

    std::shared_ptr<MapStorageState> state = std::make_shared<MapStorageState>();
    Log log;
    std::shared_ptr<CaptureSink> capture = [this] {
        auto sink = std::make_shared<CaptureSink>();
        log.addSink(sink);
        return sink;
    }();
};

// A page reloaded (a new store over the same storage) reads back every kind exactly.
TEST_F(KeyValueStoreTest, AReloadReadsBackEveryValueOfEachKind) {
    {
        auto store = open();
        for (const auto& c : roundTripCases())
            writeValue(*store, c.key, c.value);
        store->setInt("Zero", 0);
    }
    auto reloaded = open();
    for (const auto& c : roundTripCases())
        expectReadsAs(*reloaded, c.key, c.value);
    EXPECT_TRUE(reloaded->hasInt("Zero"));
    EXPECT_FALSE(reloaded->hasInt("zero"));
    EXPECT_TRUE(reloaded->unsavedReason().empty());
}

TEST_F(KeyValueStoreTest, FloatsKeepEveryBitThroughTheText) {
    const float cases[] = {0.1f,
                           -1.0f / 3.0f,
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           -0.0f};
    {
        auto store = open();
        for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
            store->setFloat("f" + std::to_string(i), cases[i]);
        store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    auto reloaded = open();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const float read = reloaded->getFloat("f" + std::to_string(i));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(cases[i]))
            << cases[i];
    }
    EXPECT_TRUE(std::isnan(reloaded->getFloat("nan")));
}

// The page closed after the journal was written but before every value was: the next start
// finishes the whole transaction, and the journal goes.
TEST_F(KeyValueStoreTest, ATransactionCutOffHalfwayIsFinishedWholeOnTheNextStart) {
    {
        auto store = open();
        store->setInt("TotalCash", 100);
        // The journal and one of the two values get through, then the page is gone.
        state->writesLeft = 2;
        store->transaction([&] {
            store->setInt("TotalCash", 40);
            store->setInt("Car3Bought", 1);
        });
    }
    state->writesLeft = -1;
    ASSERT_TRUE(state->entries.contains(std::string(KeyValuePreferenceStore::kJournal)));
    auto reloaded = open();
    EXPECT_EQ(reloaded->getInt("TotalCash"), 40);
    EXPECT_EQ(reloaded->getInt("Car3Bought"), 1);
    EXPECT_FALSE(state->entries.contains(std::string(KeyValuePreferenceStore::kJournal)));
    // And it is on the storage now, not only in the cache.
    auto again = open();
    EXPECT_EQ(again->getInt("Car3Bought"), 1);
}

// Nothing is written until the outermost transaction ends; then all of it is.
TEST_F(KeyValueStoreTest, NestedTransactionsWriteOnceTheOuterOneEnds) {
    auto store = open();
    store->transaction([&] {
        store->setInt("a", 1);
        store->transaction([&] { store->setString("b", "two"); });
        EXPECT_EQ(store->getString("b"), "two");  // visible at once to the game
        EXPECT_TRUE(open()->getString("b").empty());
    });
    auto reloaded = open();
    EXPECT_EQ(reloaded->getInt("a"), 1);
    EXPECT_EQ(reloaded->getString("b"), "two");
    EXPECT_FALSE(state->entries.contains(std::string(KeyValuePreferenceStore::kJournal)));
}

// A full storage: the game plays on with the value in memory and says progress is not kept.
TEST_F(KeyValueStoreTest, ARefusedWriteKeepsTheValueInMemoryAndSaysWhy) {
    auto store = open();
    state->writesLeft = 0;
    store->setInt("TotalCash", 500);
    EXPECT_EQ(store->getInt("TotalCash"), 500);
    EXPECT_FALSE(store->unsavedReason().empty());
    EXPECT_TRUE(logged(LogLevel::Error));
}

TEST_F(KeyValueStoreTest, NoStorageAtAllStartsEmptyAndSaysSo) {
    state->readable = false;
    auto store = open();
    store->setInt("TotalCash", 5);
    EXPECT_EQ(store->getInt("TotalCash"), 5);
    EXPECT_NE(store->unsavedReason().find("local storage"), std::string::npos);
}

// Entries someone else damaged are passed over (warned); the rest load.
TEST_F(KeyValueStoreTest, DamagedEntriesArePassedOver) {
    const std::string p(KeyValuePreferenceStore::kPrefix);
    state->entries = {{p + "good", "i:7"},      {p + "noKind", "7"},
                      {p + "badInt", "i:7x"},   {p + "bigInt", "i:99999999999"},
                      {p + "badFloat", "f:"},   {p + "odd", "q:1"},
                      {"other-site-key", "i:1"}};
    auto store = open();
    EXPECT_EQ(store->getInt("good"), 7);
    for (const char* key : {"noKind", "badInt", "bigInt", "odd"})
        EXPECT_FALSE(store->hasInt(key)) << key;
    EXPECT_EQ(store->getFloat("badFloat"), 0.0f);
    EXPECT_FALSE(store->hasInt("other-site-key"));
    EXPECT_TRUE(logged(LogLevel::Warning));
    EXPECT_TRUE(store->unsavedReason().empty());
}

}  // namespace
}  // namespace engine::testing
