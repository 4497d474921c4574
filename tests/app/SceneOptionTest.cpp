// --scene: a flow opened at one of its scenes, and the refusals around it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "support/Skyway.h"
#include "support/TempDirectory.h"

namespace {

TEST(SceneOptionTest, NamesTheSceneAndRefusesAnEmptyNameOrAPlayedLevel) {
    std::vector<std::string_view> good{"--flow", "garage", "--scene", "Garage"};
    const auto parsed = app::parseOptions(good);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.scene, "Garage");
    EXPECT_NE(app::usage().find("--scene NAME"), std::string::npos);

    // In turn: no value, an empty value, and a scene combined with a mode, which asks for a level
    // to be played instead.
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {"--scene"}, {"--scene", ""}, {"--scene", "Garage", "--mode", "2"}}) {
        const auto bad = app::parseOptions(args);
        // The three cases have 1, 2 and 4 words, so the size alone tells which one failed.
        EXPECT_FALSE(bad.ok()) << args.size();
        EXPECT_EQ(bad.error.find('\n'), std::string::npos);
    }
}

TEST(SceneOptionTest, TheGameOpensTheNamedSceneAndFailsOnAnUnknownOne) {
    const testing_support::TempDirectory dir;
    const std::string common =
        "--headless --flow garage --frames 2 --data-dir " + dir.path().string();
    // Output from stderr is captured too. The sound line is taken as the sign that the scene
    // really came up, beyond the exit code.
    const auto known = testing_support::skyway(common + " --scene Garage --verbose", true);
    EXPECT_EQ(known.status, 0) << known.out;
    EXPECT_NE(known.out.find("BG Sound ON"), std::string::npos) << known.out;

    const auto unknown = testing_support::skyway(common + " --scene Nowhere");
    // The name is not empty, so the command line is accepted; the failure comes on loading and
    // gives 1, not the 2 of a refused option.
    EXPECT_EQ(unknown.status, 1) << unknown.out;
    EXPECT_NE(unknown.out.find("scene \"Nowhere\" could not be loaded"), std::string::npos)
        << unknown.out;
}

}  // namespace
