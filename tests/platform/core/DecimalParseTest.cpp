// Decimal numbers read as std::from_chars would: the whole text or nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/core/DecimalParse.h"

namespace {

TEST(DecimalParseTest, ReadsWholeDecimalsAndRefusesTheRest) {
    struct Case {
        std::string text;
        // Empty means the text must be refused.
        std::optional<double> value;
    };
    const Case cases[] = {
        {"0", 0.0},  {"42", 42.0}, {"-1.5", -1.5}, {"2.5e3", 2500.0}, {".5", 0.5},
        {"", {}},    {"-", {}},    {" 1", {}},     {"1 ", {}},        {"+1", {}},
        {"--1", {}}, {"0x10", {}}, {"-0x1", {}},   {"1.5s", {}},      {"1,5", {}},
    };
    for (const Case& c : cases) {
        const auto read = engine::parseDecimal(c.text);
        // Comparing presence first, with an assertion that stops the test, ensures that both
        // optionals hold a value when they are dereferenced below.
        ASSERT_EQ(read.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.value) << c.text;
        }
    }
}

// Both words parse successfully, so a successful read does not mean a finite number: callers that
// need one must check the result themselves.
TEST(DecimalParseTest, InfinityAndNanAreLeftForTheCallerToRefuse) {
    ASSERT_TRUE(engine::parseDecimal("inf"));
    EXPECT_TRUE(std::isinf(*engine::parseDecimal("inf")));
    ASSERT_TRUE(engine::parseDecimal("nan"));
    EXPECT_TRUE(std::isnan(*engine::parseDecimal("nan")));
}

}  // namespace
