// Shared pieces of the preference store tests: a scratch directory per test and a table of
// values of the three kinds with the checks that go with them.
#pragma once

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace engine::testing {

using Value = MemoryPreferenceStore::Value;
using testing_support::TempDirectory;

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void writeValue(PreferenceStore& store, const std::string& key, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                store.setInt(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                store.setFloat(key, v);
            } else {
                store.setString(key, v);
            }
        },
        value);
}

// The kind written reads back exactly (floats bit for bit); the other two kinds read absent.
inline void expectReadsAs(const PreferenceStore& store, const std::string& key,
                          const Value& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        EXPECT_EQ(store.getInt(key), *i);
    } else {
        EXPECT_EQ(store.getInt(key), 0);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        const float read = store.getFloat(key);
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(read)) << read;
        } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*f))
                << "read " << read << ", wrote " << *f;
        }
    } else {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat(key)), 0u);
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        EXPECT_EQ(store.getString(key), *s);
    } else {
        EXPECT_EQ(store.getString(key), "");
    }
}

struct ValueCase {
    std::string key;
    Value value;
};

// Values that have broken stores before: the int range ends, floats that do not survive a
// text or double detour carelessly, and text that would break SQL if it were spliced in.
inline std::vector<ValueCase> roundTripCases() {
    using Limits = std::numeric_limits<std::int32_t>;
    using FloatLimits = std::numeric_limits<float>;
    return {
        {"TotalCash", std::int32_t{1250}},
        {"negative", std::int32_t{-42}},
        {"intMin", Limits::min()},
        {"intMax", Limits::max()},
        {"soundset", 0.1f},
        {"musicset", -2.75f},
        {"floatMax", FloatLimits::max()},
        {"floatLowest", FloatLimits::lowest()},
        {"floatDenormal", FloatLimits::denorm_min()},
        {"negativeZero", -0.0f},
        {"infinity", FloatLimits::infinity()},
        {"notANumber", FloatLimits::quiet_NaN()},
        {"Name", std::string("O'Brien \"the\" driver")},
        {"semicolons", std::string("a;b;;c;")},
        {"injection", std::string("'); DROP TABLE prefs;--")},
        {"unicode", std::string("Jürgen 速い車 🚗")},
        {"empty", std::string()},
        {"embeddedNul", std::string("before\0after", 12)},
        {"rawBytes", std::string("\xff\xfe\x01\x80")},
        {"long", std::string(100000, 'x')},
        {"key with 'quotes'; DROP TABLE prefs;--", std::int32_t{7}},
        {"Purchasedcar2Color11", std::int32_t{1}},
        {"ключ", std::string("значение")},
    };
}

}  // namespace engine::testing
