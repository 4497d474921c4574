// The behaviour every preference store shares, run against the in-memory, the SQLite and the
// key-value (browser) store.
#include "MapStorage.h"
#include "PrefsTestSupport.h"

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::testing {

// Named (not in an anonymous namespace) because the type names show up in the test names.
struct MemoryStoreMaker {
    std::unique_ptr<PreferenceStore> make() { return std::make_unique<MemoryPreferenceStore>(); }
    void expectHealthy() const {}
};

// A file store in its own directory; any error it logs (a failed write, a bad open) is a fault.
struct SqliteStoreMaker {
    TempDirectory dir;
    Log log;
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();

    std::unique_ptr<PreferenceStore> make() {
        log.addSink(capture);
        auto store = std::make_unique<SqlitePreferenceStore>(dir.path() / kPreferenceFileName, log);
        EXPECT_TRUE(store->persistent());
        return store;
    }
    void expectHealthy() const {
        for (const auto& line : capture->lines()) {
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
        }
    }
};

// The browser's store over a local storage in memory; an error it logs is a fault.
struct KeyValueStoreMaker {
    Log log;
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();

    std::unique_ptr<PreferenceStore> make() {
        log.addSink(capture);
        return std::make_unique<KeyValuePreferenceStore>(
            std::make_unique<MapStorage>(std::make_shared<MapStorageState>()), log);
    }
    void expectHealthy() const {
        for (const auto& line : capture->lines()) {
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
        }
    }
};

namespace {

template <typename Maker>
class PreferenceStoreTest : public ::testing::Test {
protected:
    void TearDown() override { maker.expectHealthy(); }

    Maker maker;
    std::unique_ptr<PreferenceStore> store = maker.make();
};

using StoreMakers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker, KeyValueStoreMaker>;
TYPED_TEST_SUITE(PreferenceStoreTest, StoreMakers);

TYPED_TEST(PreferenceStoreTest, AbsentKeysReadTheAbsentValueOfEachKind) {
    EXPECT_EQ(this->store->getInt("TotalCash"), 0);
    EXPECT_EQ(this->store->getFloat("soundset"), 0.0f);
    EXPECT_EQ(this->store->getString("Name"), "");
}

// A stored 0 is a choice made; an absent key or one of another kind is not.
TYPED_TEST(PreferenceStoreTest, HasIntTellsAStoredZeroFromNothing) {
    EXPECT_FALSE(this->store->hasInt("GraphicsQuality"));
    this->store->setString("GraphicsQuality", "low");
    EXPECT_FALSE(this->store->hasInt("GraphicsQuality"));
    this->store->setInt("GraphicsQuality", 0);
    EXPECT_TRUE(this->store->hasInt("GraphicsQuality"));
    EXPECT_FALSE(this->store->hasInt("graphicsquality"));
}

TYPED_TEST(PreferenceStoreTest, KeysAreCaseSensitive) {
    this->store->setInt("sound", 1);
    this->store->setInt("Sound", 2);

    EXPECT_EQ(this->store->getInt("sound"), 1);
    EXPECT_EQ(this->store->getInt("Sound"), 2);
    EXPECT_EQ(this->store->getInt("SOUND"), 0);
}

TYPED_TEST(PreferenceStoreTest, EachKindRoundTripsAndOtherKindsReadAbsent) {
    for (const auto& c : roundTripCases())
        writeValue(*this->store, c.key, c.value);
    // Read after all writes so a write that clobbers another key shows up too.
    for (const auto& c : roundTripCases())
        expectReadsAs(*this->store, c.key, c.value);
}

TYPED_TEST(PreferenceStoreTest, AWriteReplacesTheValueWhateverItsKind) {
    const std::vector<Value> values = {std::int32_t{-5}, 0.5f, std::string("text"), std::int32_t{9},
                                       std::string()};
    for (std::size_t first = 0; first < values.size(); ++first) {
        for (std::size_t second = 0; second < values.size(); ++second) {
            const std::string key = "key" + std::to_string(first) + "-" + std::to_string(second);
            writeValue(*this->store, key, values[first]);
            writeValue(*this->store, key, values[second]);
            expectReadsAs(*this->store, key, values[second]);
        }
    }
}

}  // namespace
}  // namespace engine::testing
