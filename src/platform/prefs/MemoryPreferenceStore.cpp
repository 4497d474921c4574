/*
 * Holds each preference as a variant in one hash map, so a key has a single value of a single
 * kind. Reads go through find, which treats a value of another kind like a missing key, and writes
 * replace value and kind together.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

namespace engine {

template <typename T>
const T* MemoryPreferenceStore::find(std::string_view key) const {
    // Looks up by view without building a string; get_if gives null when the entry holds another
    // kind than T.
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

template <typename T>
void MemoryPreferenceStore::put(std::string_view key, T value) {
    if (const auto it = values_.find(key); it != values_.end()) {
        // Also changes the kind: after setFloat on a key that held the int 3, getInt reads 0 and
        // hasInt is false.
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

std::int32_t MemoryPreferenceStore::getInt(std::string_view key) const {
    const auto* value = find<std::int32_t>(key);
    return value ? *value : 0;
}

bool MemoryPreferenceStore::hasInt(std::string_view key) const {
    return find<std::int32_t>(key) != nullptr;
}

float MemoryPreferenceStore::getFloat(std::string_view key) const {
    const auto* value = find<float>(key);
    return value ? *value : 0.0f;
}

std::string MemoryPreferenceStore::getString(std::string_view key) const {
    const auto* value = find<std::string>(key);
    return value ? *value : std::string();
}

void MemoryPreferenceStore::setInt(std::string_view key, std::int32_t value) {
    put(key, value);
}

void MemoryPreferenceStore::setFloat(std::string_view key, float value) {
    put(key, value);
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    // Does not use put, which would need a finished std::string even when the old buffer could be
    // reused.
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (auto* text = std::get_if<std::string>(&it->second)) {
        text->assign(value);  // keeps the old buffer when it is large enough
    } else {
        it->second = std::string(value);
    }
}

}  // namespace engine
