// A key-value storage in memory for the key-value preference store's tests: its entries
// outlive the stores made over it, as a browser's local storage outlives the page, and it can
// be told to refuse writes, as a full local storage does.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/KeyValuePreferenceStore.h"

namespace engine::testing {

struct MapStorageState {
    std::map<std::string, std::string> entries;
    bool readable = true;
    int writesLeft = -1;  // refuse writes once this reaches 0; -1: never
};

class MapStorage final : public KeyValueStorage {
public:
    explicit MapStorage(std::shared_ptr<MapStorageState> state) : state_(std::move(state)) {}

    std::optional<std::map<std::string, std::string>> readAll(
        std::string_view prefix) const override {
        if (!state_->readable) return std::nullopt;
        std::map<std::string, std::string> found;
        for (const auto& [name, value] : state_->entries) {
            if (name.starts_with(prefix)) found.emplace(name, value);
        }
        return found;
    }
    bool write(std::string_view name, std::string_view value) override {
        if (state_->writesLeft == 0) return false;
        if (state_->writesLeft > 0) --state_->writesLeft;
        state_->entries[std::string(name)] = std::string(value);
        return true;
    }
    void remove(std::string_view name) override { state_->entries.erase(std::string(name)); }

private:
    std::shared_ptr<MapStorageState> state_;
};

}  // namespace engine::testing
