// Adding to a cash balance ("TotalCash", "TotalEarning"): a balance near the largest stored int
// stops there instead of wrapping round to a debt.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace game {

// a + b, held at the ends of the 32-bit range.
std::int32_t saturatingAdd(std::int32_t a, std::int32_t b);

// Adds `amount` to the balance stored under `key` and returns the new balance.
std::int32_t addCash(engine::PreferenceStore& prefs, std::string_view key, std::int32_t amount);

}  // namespace game
