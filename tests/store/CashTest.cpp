// Cash added near the ends of the stored int's range stops there instead of wrapping.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "store/Cash.h"
#include "store/Keys.h"

namespace {

// Each row runs twice: through the bare addition, then through a store seeded with the balance,
// where the returned total and the stored one must both match the expected sum.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(CashTest, AddingSaturatesAtTheEndsOfTheRange) {
    struct Row {
        std::int32_t balance, amount, expected;
    };
    // kMax - 499 plus 499 lands exactly on kMax, while kMax - 100 plus 450 would pass it by 350
    // and stops there. The last row shows that a full balance can still be drawn down.
    const Row rows[] = {
        {0, 450, 450},           {1362, 499, 1861},       {-50, 450, 400},
        {kMax - 499, 499, kMax}, {kMax - 100, 450, kMax}, {kMax, 1, kMax},
        {kMax, kMax, kMax},      {kMin, -1, kMin},        {kMax, -1, kMax - 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.balance << " + " << r.amount);
        EXPECT_EQ(game::saturatingAdd(r.balance, r.amount), r.expected);
        engine::MemoryPreferenceStore prefs;
        prefs.setInt(game::keys::TotalEarning, r.balance);
        EXPECT_EQ(game::addCash(prefs, game::keys::TotalEarning, r.amount), r.expected);
        EXPECT_EQ(prefs.getInt(game::keys::TotalEarning), r.expected);
    }
}

}  // namespace
