// What the windowed run is given: its command-line options.
#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// Taking the vector by value lets each test pass a braced list; the views in it point at string
// literals, so they stay valid after the call returns.
app::ParsedOptions parse(std::vector<std::string_view> args) {
    return app::parseOptions(args);
}

TEST(WindowOptions, ReadTheirValues) {
    const auto p = parse({"--screenshot", "out.png", "--fps", "30", "--render-scale", "0.5",
                          "--fullscreen", "--width", "800", "--height", "600", "--stats"});
    // Stops the test on a refused command line, printing the parser's message, before any option
    // is read.
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.screenshot, std::filesystem::path("out.png"));
    EXPECT_EQ(p.options.fps, 30);
    // The scale is optional, so it must be known to be set before the next line dereferences it.
    ASSERT_TRUE(p.options.renderScale);
    EXPECT_FLOAT_EQ(*p.options.renderScale, 0.5f);
    EXPECT_TRUE(p.options.fullscreen);
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.height, 600);
    EXPECT_TRUE(p.options.stats);

    const auto defaults = parse({});
    ASSERT_TRUE(defaults.ok());
    EXPECT_FALSE(defaults.options.screenshot);
    EXPECT_EQ(defaults.options.fps, 60);
    EXPECT_FALSE(defaults.options.renderScale);  // the quality level picks it
    EXPECT_EQ(defaults.options.width, 1280);
    EXPECT_EQ(defaults.options.height, 720);
}

TEST(WindowOptions, RefuseBadValues) {
    // Keep the count equal to the rows: a spare slot would be an empty list, which parses fine,
    // and the failure message would then call front() on nothing.
    const std::array<std::vector<std::string_view>, 11> bad{{
        {"--fps", "45"},
        {"--fps"},
        {"--render-scale", "0.2"},
        {"--render-scale", "1.5"},
        {"--render-scale", "half"},
        {"--render-scale", "0.5x"},
        {"--width", "10"},
        {"--height", "tall"},
        {"--screenshot"},
        {"--screenshot", ""},
        {"--headless", "--screenshot", "a.png"},
    }};
    for (const auto& args : bad) {
        const auto p = parse(args);
        // A row may be a lone flag missing its value, so the second word is printed only if there
        // is one.
        EXPECT_FALSE(p.ok()) << args.front() << " " << (args.size() > 1 ? args[1] : "");
    }
}

TEST(WindowOptions, ScreenshotsGoWithScriptsAndLevels) {
    EXPECT_TRUE(parse({"--screenshot", "a.png", "--script", "s.skw"}).ok());
    EXPECT_TRUE(
        parse({"--screenshot", "a.png", "--mode", "2", "--level", "1", "--frames", "9"}).ok());
    // Both ends of the accepted range: 0.25 and 1 pass, while 0.2 and 1.5 are refused above.
    EXPECT_TRUE(parse({"--render-scale", "0.25"}).ok());
    EXPECT_TRUE(parse({"--render-scale", "1"}).ok());
}

}  // namespace
