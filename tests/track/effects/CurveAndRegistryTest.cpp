// The easing curve the flare reads, and the effect components as level files name them.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Curve.h"
#include "track/effects/EffectComponents.h"

namespace {

TEST(CurveTest, StraightBetweenKeysAndFlatBeyondThem) {
    // Keys out of order on purpose: the curve sorts them.
    const engine::Curve curve({{1.0f, 2.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}});
    struct Case {
        float time;
        float value;
    };
    // 0.25 lies halfway between the keys (0, 0) and (0.5, 0.5) and gives 0.25; 0.75 lies halfway
    // between 0.5 and 2 and gives 1.25. Times before the first key or after the last take that
    // key's value.
    const Case cases[] = {{-1.0f, 0.0f},  {0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f},
                          {0.75f, 1.25f}, {1.0f, 2.0f}, {3.0f, 2.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(curve.evaluate(c.time), c.value) << "at " << c.time;
    // NaN compares false with everything, so it fits neither a segment nor an end and needs an
    // answer of its own.
    EXPECT_FLOAT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // A curve without keys returns the time itself, so a default curve means a straight, unshaped
    // change.
    EXPECT_FLOAT_EQ(engine::Curve().evaluate(0.3f), 0.3f);
}

TEST(EffectComponentsTest, LevelFilesNameThemAndTheirFieldsAreChecked) {
    engine::ComponentRegistry registry;
    game::registerEffectComponents(registry);
    struct Case {
        const char* type;
        const char* fields;
        const char* complaintNames;  // "" when the entry is good
    };
    // The number 1 is refused for the boolean rotateY_only, and OtherObject has to be text, here a
    // path of names.
    const Case cases[] = {
        {"lightFlareEffect", R"({"time_": 0.4})", ""},
        {"lightFlareEffect", R"({"time_": "slow"})", "time_"},
        {"billboard_", R"({"rotateY_only": true})", ""},
        {"billboard_", R"({"rotateY_only": 1})", "rotateY_only"},
        {"Liner", R"({"OtherObject": "Hammer3/arm/head", "RopeWidth": 0.2})", ""},
        {"Liner", R"({"OtherObject": 3})", "OtherObject"},
        {"ScrollingTextures", R"({"horizontalScrollSpeed": 1, "scroll": false})", ""},
        {"ScrollingTexturesNew", R"({"verticalScrollSpeed": "up"})", "verticalScrollSpeed"},
        {"EnableDepthInForwardCamera", "{}", ""},
        {"MuteVideoPlayer", "{}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.fields);
        // Checked on its own first, so an unregistered name is reported as such and not as an
        // oddly worded complaint.
        ASSERT_TRUE(registry.contains(c.type));
        const std::string problem = registry.validate(c.type, nlohmann::json::parse(c.fields));
        if (std::string(c.complaintNames).empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.complaintNames), std::string::npos) << problem;
        }
    }
}

}  // namespace
