/*
 * Keeps preferences in a memory cache and mirrors them as encoded text into a key-value storage.
 * Loading fills the cache from the storage and then replays a leftover journal over it. Each
 * setter encodes its value and goes through put, which updates the cache first and then either
 * writes through or queues the text for the outermost transaction. The first storage failure is
 * remembered for the rest of the run: writes then stop reaching the storage while the cache goes
 * on answering.
 */
#include "platform/prefs/KeyValuePreferenceStore.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine {
namespace {

// The whole text must be one number in range: "12x", "+5" and an empty text all give nothing.
std::optional<std::int32_t> parseInt(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> parseFloat(std::string_view text) {
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
    // strtof needs a terminated string, which a view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace

KeyValuePreferenceStore::KeyValuePreferenceStore(std::unique_ptr<KeyValueStorage> storage, Log& log)
    : storage_(std::move(storage)), log_(log) {
    load();
}

std::string KeyValuePreferenceStore::encodeInt(std::int32_t value) {
    return "i:" + std::to_string(value);
}

std::string KeyValuePreferenceStore::encodeFloat(float value) {
    if (std::isnan(value)) return "f:nan";
    if (std::isinf(value)) return value > 0 ? "f:inf" : "f:-inf";
    // Nine significant digits give back the same float.
    char text[32];
    // 0.1f becomes "0.100000001"; the longest results, such as "-1.17549435e-38", fit the buffer
    // easily.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return std::string("f:") + text;
}

std::string KeyValuePreferenceStore::encodeString(std::string_view value) {
    std::string encoded = "s:";
    encoded.append(value);
    return encoded;
}

bool KeyValuePreferenceStore::cacheEncoded(std::string_view key, std::string_view encoded) {
    // Only the first two characters are structure, so "s:a:b" holds the text "a:b" and "s:" holds
    // an empty one, while "i:" fails in parseInt.
    if (encoded.size() < 2 || encoded[1] != ':') return false;
    const std::string_view body = encoded.substr(2);
    switch (encoded[0]) {
        case 'i':
            if (const auto v = parseInt(body)) {
                cache_.setInt(key, *v);
                return true;
            }
            return false;
        case 'f':
            if (const auto v = parseFloat(body)) {
                cache_.setFloat(key, *v);
                return true;
            }
            return false;
        case 's':
            cache_.setString(key, body);
            return true;
        default:
            return false;
    }
}

void KeyValuePreferenceStore::load() {
    const auto entries = storage_->readAll(kPrefix);
    if (!entries) {
        // The cache stays empty and the store works from memory alone.
        fail("the browser keeps no local storage for this page");
        return;
    }
    for (const auto& [name, encoded] : *entries) {
        // "skyway/coins" becomes "coins". The journal's name lacks the slash, so it is not among
        // these entries.
        const std::string_view key = std::string_view(name).substr(kPrefix.size());
        if (!cacheEncoded(key, encoded))
            log_.warning("preferences: passing over the unreadable value of " + std::string(key));
    }
    // A transaction the page did not live to finish is written again whole.
    const auto journal = storage_->readAll(kJournal);
    // readAll matches by prefix, so the exact name still has to be checked.
    if (!journal || !journal->contains(std::string(kJournal))) return;
    // With exceptions off, broken JSON comes back as a discarded value, which is not an array and
    // so replays nothing.
    const auto writes = nlohmann::json::parse(journal->at(std::string(kJournal)), nullptr, false);
    if (writes.is_array()) {
        for (const auto& write : writes) {
            if (!write.is_array() || write.size() != 2 || !write[0].is_string() ||
                !write[1].is_string())
                continue;
            const auto key = write[0].get<std::string>();
            const auto encoded = write[1].get<std::string>();
            // Runs after the plain entries are loaded, so the journal's values replace older ones
            // in the cache too.
            if (cacheEncoded(key, encoded)) writeThrough(key, encoded);
        }
        log_.warning("preferences: finished a transaction an earlier run left halfway");
    }
    storage_->remove(kJournal);
}

void KeyValuePreferenceStore::fail(std::string reason) {
    // Only the first reason is kept and logged; a non-empty unsaved_ also makes writeThrough
    // refuse from then on.
    if (!unsaved_.empty()) return;
    unsaved_ = std::move(reason);
    log_.error("Progress will not be kept: " + unsaved_);
}

bool KeyValuePreferenceStore::writeThrough(std::string_view key, std::string_view encoded) {
    if (!unsaved_.empty()) return false;
    std::string name(kPrefix);
    name.append(key);
    if (storage_->write(name, encoded)) return true;
    fail("the browser's storage for this page is full");
    return false;
}

void KeyValuePreferenceStore::put(std::string_view key, std::string encoded) {
    // Has to come before the move into pending_, and lets reads inside a transaction see the new
    // value at once.
    cacheEncoded(key, encoded);
    if (transactionDepth_ > 0) {
        pending_.emplace_back(std::string(key), std::move(encoded));
        return;
    }
    writeThrough(key, encoded);
}

void KeyValuePreferenceStore::setInt(std::string_view key, std::int32_t value) {
    put(key, encodeInt(value));
}

void KeyValuePreferenceStore::setFloat(std::string_view key, float value) {
    put(key, encodeFloat(value));
}

void KeyValuePreferenceStore::setString(std::string_view key, std::string_view value) {
    put(key, encodeString(value));
}

void KeyValuePreferenceStore::transaction(const std::function<void()>& writes) {
    ++transactionDepth_;
    try {
        writes();
    } catch (...) {
        // The depth must come down on a throw as well, or later puts would go on queueing as if
        // still inside.
        --transactionDepth_;
        throw;
    }
    // Inner calls leave their writes queued; only the outermost one goes on to the storage.
    if (--transactionDepth_ > 0 || pending_.empty()) return;
    auto done = std::move(pending_);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    pending_.clear();
    // A single write cannot be left half done and needs no journal; once unsaved_ is set,
    // writeThrough turns every entry away.
    if (done.size() == 1 || !unsaved_.empty()) {
        for (const auto& [key, encoded] : done)
            writeThrough(key, encoded);
        return;
    }
    // Two sets give [["coins","i:5"],["level","i:2"]], the shape load expects. Order is kept, so
    // the last write to a repeated key wins.
    nlohmann::json journal = nlohmann::json::array();
    for (const auto& [key, encoded] : done)
        journal.push_back({key, encoded});
    // The replace handler puts a substitute character for invalid UTF-8, where dump would
    // otherwise throw. If this write fails, no value has been touched: the storage keeps the old
    // group and the cache holds the new one.
    if (!storage_->write(kJournal,
                         journal.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
        fail("the browser's storage for this page is full");
        return;
    }
    bool all = true;
    for (const auto& [key, encoded] : done)
        all = writeThrough(key, encoded) && all;
    // Kept when a value did not get through, so the next start can finish the whole of it.
    if (all) storage_->remove(kJournal);
}

}  // namespace engine
