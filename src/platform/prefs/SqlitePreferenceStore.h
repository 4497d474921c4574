// The shipped preference store: an SQLite file (WAL, synchronous=FULL) behind an in-memory cache;
// every write, or every transaction, is on disk when the call returns. A corrupt file is moved
// aside and the game starts fresh.
#pragma once

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store's file inside the data directory.
inline constexpr std::string_view kPreferenceFileName = "prefs.sqlite";

class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Never throws: when no file can be written the store logs an error and lives in memory only,
    // with whatever values it could read.
    SqlitePreferenceStore(std::filesystem::path path, Log& log);
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::int32_t getInt(std::string_view key) const override { return cache_.getInt(key); }
    void setInt(std::string_view key, std::int32_t value) override;
    float getFloat(std::string_view key) const override { return cache_.getFloat(key); }
    void setFloat(std::string_view key, float value) override;
    std::string getString(std::string_view key) const override { return cache_.getString(key); }
    bool hasInt(std::string_view key) const override { return cache_.hasInt(key); }
    void setString(std::string_view key, std::string_view value) override;

    // BEGIN IMMEDIATE ... COMMIT around `writes`. The cache keeps every write of the run even when
    // the file cannot take them; the file then keeps none of them. A throw from `writes` undoes
    // them in both.
    void transaction(const std::function<void()>& writes) override;

    // False when the store fell back to memory: writes then last for this run only.
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    // Why progress cannot be saved, in words for the player; empty while the store is on disk.
    const std::string& unsavedReason() const { return unsaved_; }

    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

private:
    // The alternatives are in the order of the kind numbers kept in the file.
    using WriteValue = std::variant<std::int32_t, float, std::string_view>;

    void open();
    void write(std::string_view key, const WriteValue& value);
    bool exec(const char* sql);

    // The open transaction, if any: nested calls join it, and a failed write inside it makes the
    // whole transaction roll back instead of committing a part.
    struct OpenTransaction {
        bool begun = false;  // BEGIN succeeded: writes go to the file
        bool failed = false;
        std::string reason;  // of the first failure
    };

    std::filesystem::path path_;
    Log& log_;
    MemoryPreferenceStore cache_;
    std::string unsaved_;
    Database db_;
    Statement upsert_;  // after db_: finalized before the database closes
    std::optional<OpenTransaction> transaction_;
};

}  // namespace engine
