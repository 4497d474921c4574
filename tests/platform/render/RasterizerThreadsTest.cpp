// The software rasterizer's thread count: raised on two or three cores only, and never over a
// value someone set on purpose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/gl/RasterizerThreads.h"

namespace {

using engine::gl::rasterizerThreadsFor;

TEST(RasterizerThreads, OnlyFewCoresGetMoreThreads) {
    EXPECT_EQ(rasterizerThreadsFor(1), std::nullopt);
    EXPECT_EQ(rasterizerThreadsFor(2), 4);
    EXPECT_EQ(rasterizerThreadsFor(3), 4);
    EXPECT_EQ(rasterizerThreadsFor(4), std::nullopt);
    EXPECT_EQ(rasterizerThreadsFor(15), std::nullopt);
}

TEST(RasterizerThreads, KeepsAValueSetBefore) {
    const char* before = std::getenv("LP_NUM_THREADS");
    const std::string saved = before ? before : "";
    setenv("LP_NUM_THREADS", "7", 1);
    engine::gl::preferRasterizerThreads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "7");
    if (before) {
        setenv("LP_NUM_THREADS", saved.c_str(), 1);
    } else {
        unsetenv("LP_NUM_THREADS");
    }
}

}  // namespace
