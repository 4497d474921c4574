// A ghost goes into the store as text and comes back as it went, to the centimetre; anything
// else read back (cut short, changed, not a ghost at all) is no ghost.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/ghost/GhostCodec.h"

namespace {

using game::GhostPose;
using game::GhostTrack;

// A minute of a lap at 30 m/s: a bend, a climb, a jump with a roll, and a respawn far back.
GhostTrack aMinuteOfDriving() {
    GhostTrack track;
    track.runTime = 61.37f;
    const int poses = static_cast<int>(60.0f / GhostTrack::kInterval) + 1;
    for (int i = 0; i < poses; ++i) {
        const float t = static_cast<float>(i) * GhostTrack::kInterval;
        const float heading = 0.03f * t;
        GhostPose pose;
        pose.position = {400.0f * std::sin(heading), 20.0f + 6.0f * std::sin(0.4f * t),
                         400.0f * (1.0f - std::cos(heading))};
        if (i > 500) pose.position -= glm::vec3(150.0f, 0.0f, 30.0f);  // put back on a checkpoint
        pose.rotation = glm::angleAxis(heading, glm::vec3(0, 1, 0)) *
                        glm::angleAxis(0.3f * std::sin(t), glm::vec3(0, 0, 1)) *
                        glm::angleAxis(-0.2f, glm::vec3(1, 0, 0));
        track.add(pose);
    }
    return track;
}

float angleBetween(const glm::quat& a, const glm::quat& b) {
    return 2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b))));
}

TEST(GhostCodecTest, ARunComesBackAsItWentInAFewKilobytesAMinute) {
    const GhostTrack run = aMinuteOfDriving();
    const std::string text = game::ghostToText(run);
    const auto back = game::ghostFromText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->runTime, run.runTime);
    ASSERT_EQ(back->size(), run.size());
    float worstMetres = 0.0f;
    float worstRadians = 0.0f;
    for (std::size_t i = 0; i < run.size(); ++i) {
        worstMetres = std::max(worstMetres,
                               glm::distance(run.poses()[i].position, back->poses()[i].position));
        worstRadians = std::max(worstRadians,
                                angleBetween(run.poses()[i].rotation, back->poses()[i].rotation));
    }
    EXPECT_LE(worstMetres, 0.009f);  // half a centimetre on each axis
    EXPECT_LE(worstRadians, glm::radians(0.3f));
    // What the store keeps for a minute of driving.
    EXPECT_LT(text.size(), 8000u) << text.size();
}

TEST(GhostCodecTest, EveryCutAndEveryChangedBitIsNoGhost) {
    GhostTrack run;
    run.runTime = 3.5f;
    for (int i = 0; i < 12; ++i)
        run.add({{0.5f * static_cast<float>(i * i), 20.0f, 3.0f * static_cast<float>(i)},
                 glm::angleAxis(0.1f * static_cast<float>(i), glm::vec3(0, 1, 0))});
    const std::string bytes = game::encodeGhost(run);
    ASSERT_TRUE(game::decodeGhost(bytes).has_value());
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(game::decodeGhost(bytes.substr(0, length)).has_value()) << length;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = bytes;
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            EXPECT_FALSE(game::decodeGhost(changed).has_value()) << at << ":" << bit;
        }
    }
    EXPECT_FALSE(game::decodeGhost(bytes + '\0').has_value()) << "a byte too many";
}

struct BadText {
    const char* name;
    std::string text;
};

class GhostTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(GhostTextTest, IsNoGhost) {
    EXPECT_FALSE(game::ghostFromText(GetParam().text));
}

std::string aGhostText() {
    GhostTrack run;
    run.runTime = 1.0f;
    run.add({});
    run.add({{1.0f, 0.0f, 0.0f}, {}});
    return game::ghostToText(run);
}

GhostTrack withTime(float seconds) {
    GhostTrack run;
    run.runTime = seconds;
    run.add({});
    run.add({});
    return run;
}

INSTANTIATE_TEST_SUITE_P(
    Stored, GhostTextTest,
    ::testing::Values(BadText{"Empty", ""}, BadText{"NotBase64", "!!!!"},
                      BadText{"LengthNotFours", aGhostText().substr(1)},
                      BadText{"LastGroupCut", aGhostText().substr(0, aGhostText().size() - 4)},
                      BadText{"PaddingInTheMiddle", "QQ==" + aGhostText()},
                      BadText{"PlainTextEncoded", "aGVsbG8gd29ybGQh"},  // "hello world!"
                      BadText{"SpacesAround", " " + aGhostText().substr(1)},
                      // Times that no run takes: the check sum holds, the value does not.
                      BadText{"NoTime", game::ghostToText(withTime(0.0f))},
                      BadText{"NegativeTime", game::ghostToText(withTime(-4.0f))},
                      BadText{"TimeNotANumber", game::ghostToText(withTime(std::nanf("")))}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
