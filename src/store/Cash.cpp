/*
 * Keeps balances by reading the stored number, adding with saturation and writing the total back.
 */
#include "store/Cash.h"

#include <algorithm>
#include <limits>

#include "platform/prefs/PreferenceStore.h"

namespace game {

std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Two 32-bit values cannot overflow 64 bits: 2147483647 + 1 gives 2147483648, which the clamp
    // returns to 2147483647.
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

std::int32_t addCash(engine::PreferenceStore& prefs, std::string_view key, std::int32_t amount) {
    const std::int32_t total = saturatingAdd(prefs.getInt(key), amount);
    prefs.setInt(key, total);
    return total;
}

}  // namespace game
