// The in-memory preference store: used by tests and as the read cache of the SQLite store.
#pragma once

#include "platform/prefs/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    std::int32_t getInt(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    float getFloat(std::string_view key) const override;
    void setFloat(std::string_view key, float value) override;
    std::string getString(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasInt(std::string_view key) const override;

private:
    // Transparent so lookups by string_view do not build a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    template <typename T>
    const T* find(std::string_view key) const;
    template <typename T>
    void put(std::string_view key, T value);

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
