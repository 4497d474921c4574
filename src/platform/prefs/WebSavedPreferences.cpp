// The browser keeps the player's progress in the page's local storage: a set is on disk when
// it returns, through reloads and closed tabs, with no flush to wait for.
#include <emscripten.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/prefs/KeyValuePreferenceStore.h"
#include "platform/prefs/SavedPreferences.h"

namespace engine {
namespace {

// A JSON object of the entries under `prefix`, or null when local storage is not there (a
// private window, storage turned off).
EM_JS(char*, localStorageReadAll, (const char* prefix), {
    try {
        const start = UTF8ToString(prefix);
        const entries = {};
        for (let i = 0; i < localStorage.length; ++i) {
            const name = localStorage.key(i);
            if (name.startsWith(start)) entries[name] = localStorage.getItem(name);
        }
        const text = JSON.stringify(entries);
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, localStorageWrite, (const char* name, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, localStorageRemove, (const char* name), {
    try {
        localStorage.removeItem(UTF8ToString(name));
    } catch (e) {
    }
});

class LocalStorage final : public KeyValueStorage {
public:
    std::optional<std::map<std::string, std::string>> readAll(
        std::string_view prefix) const override {
        char* text = localStorageReadAll(std::string(prefix).c_str());
        if (!text) return std::nullopt;
        const auto doc = nlohmann::json::parse(text, nullptr, false);
        std::free(text);
        if (!doc.is_object()) return std::nullopt;
        std::map<std::string, std::string> entries;
        for (const auto& [name, value] : doc.items()) {
            if (value.is_string()) entries.emplace(name, value.get<std::string>());
        }
        return entries;
    }
    bool write(std::string_view name, std::string_view value) override {
        return localStorageWrite(std::string(name).c_str(), std::string(value).c_str()) != 0;
    }
    void remove(std::string_view name) override { localStorageRemove(std::string(name).c_str()); }
};

}  // namespace

SavedPreferences openSavedPreferences(const std::filesystem::path&, Log& log) {
    auto store = std::make_unique<KeyValuePreferenceStore>(std::make_unique<LocalStorage>(), log);
    std::string unsaved = store->unsavedReason();
    return {std::move(store), std::move(unsaved)};
}

}  // namespace engine
