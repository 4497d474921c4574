// A preference store over a flat text key-value storage where each set is kept when it returns
// (a browser's local storage). Values are read once into a cache; every write goes straight
// through. A transaction is written as one journal entry first, so a page closed halfway
// through it replays the whole of it on the next start instead of keeping half.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

namespace engine {

class Log;

// The storage underneath: whole text values by text name.
class KeyValueStorage {
public:
    virtual ~KeyValueStorage() = default;
    // Every entry whose name starts with `prefix`, or nothing when the storage cannot be read.
    virtual std::optional<std::map<std::string, std::string>> readAll(
        std::string_view prefix) const = 0;
    // False when the value was not kept (storage full or gone).
    virtual bool write(std::string_view name, std::string_view value) = 0;
    virtual void remove(std::string_view name) = 0;
};

class KeyValuePreferenceStore final : public PreferenceStore {
public:
    // The storage's names: "skyway/" + the preference's key, and the journal of a transaction.
    static constexpr std::string_view kPrefix = "skyway/";
    static constexpr std::string_view kJournal = "skyway-journal";

    KeyValuePreferenceStore(std::unique_ptr<KeyValueStorage> storage, Log& log);

    std::int32_t getInt(std::string_view key) const override { return cache_.getInt(key); }
    void setInt(std::string_view key, std::int32_t value) override;
    float getFloat(std::string_view key) const override { return cache_.getFloat(key); }
    void setFloat(std::string_view key, float value) override;
    std::string getString(std::string_view key) const override { return cache_.getString(key); }
    void setString(std::string_view key, std::string_view value) override;
    bool hasInt(std::string_view key) const override { return cache_.hasInt(key); }
    void transaction(const std::function<void()>& writes) override;

    // Why writes are not kept (no storage, or it refused a write); empty while they are.
    const std::string& unsavedReason() const { return unsaved_; }

    // One value as stored: its kind's letter, a colon and the value ("i:42", "f:0.5",
    // "s:text"). Floats keep every bit of a float, NaN and infinities included.
    static std::string encodeInt(std::int32_t value);
    static std::string encodeFloat(float value);
    static std::string encodeString(std::string_view value);

private:
    void load();
    // Puts one encoded value into the cache; false when it does not decode.
    bool cacheEncoded(std::string_view key, std::string_view encoded);
    void put(std::string_view key, std::string encoded);
    bool writeThrough(std::string_view key, std::string_view encoded);
    void fail(std::string reason);

    std::unique_ptr<KeyValueStorage> storage_;
    Log& log_;
    MemoryPreferenceStore cache_;
    std::string unsaved_;
    int transactionDepth_ = 0;
    std::vector<std::pair<std::string, std::string>> pending_;  // inside a transaction
};

}  // namespace engine
