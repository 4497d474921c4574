// The rolling tyre: its steps along world x, the double step at the far end, its turns and log.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/RuntimeFixture.h"
#include "track/Tyremovanimlvl13.h"

namespace {

double degreesApart(const glm::quat& a, const glm::quat& b) {
    // The turn from a to b in a's own frame, so the result does not depend on the pose they share.
    const glm::quat d = glm::inverse(a) * b;
    return glm::degrees(
        2.0 * std::atan2(double(glm::length(glm::vec3(d.x, d.y, d.z))), double(std::abs(d.w))));
}

glm::quat aboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3{0, 0, 1});
}

// The engine's Euler order: about z, then x, then y.
glm::quat euler(const glm::vec3& d) {
    // The rightmost factor acts first, so the product has to be written in reverse of the order in
    // which the turns apply.
    return glm::angleAxis(glm::radians(d.y), glm::vec3{0, 1, 0}) *
           glm::angleAxis(glm::radians(d.x), glm::vec3{1, 0, 0}) *
           glm::angleAxis(glm::radians(d.z), glm::vec3{0, 0, 1});
}

class TyreTest : public testing_support::RuntimeFixture {
protected:
    // A tyre rolling between x = 0 and x = 3, one unit a frame, 10 degrees about z a step.
    game::tyremovanimlvl13& tyre(const glm::vec3& position) {
        engine::SceneObject& o = scene().create("tyre");
        o.transform().setPosition(position);
        auto& t = o.add<game::tyremovanimlvl13>();
        // The fields are set after the component is added but before any frame runs, so the first
        // step already uses them.
        t.speed = 1.0f;
        t.startingpoint = 0.0f;
        t.endingpoint = 3.0f;
        t.z_angle = 10.0f;
        return t;
    }

    std::vector<std::string> loggedUp() const {
        std::vector<std::string> values;
        for (const auto& line : captured->lines()) {
            // Other messages may land in the same capture, so level and exact text are both
            // checked. The order of the lines is kept, since the tests compare it frame by frame.
            if (line.level == engine::LogLevel::Debug &&
                (line.text == "True" || line.text == "False")) {
                values.push_back(line.text);
            }
        }
        return values;
    }
};

TEST_F(TyreTest, RollsBackAndForthStepPerFrameWhateverTheFrameRateOrTimeScale) {
    // Reaching the end (frame 3) takes the step back in the same frame; the start does not.
    const float xs[] = {1, 2, 1, 0, 1, 2, 1, 0};
    // In frame 3 the forward and the backward turn cancel, so the angle stays at 20 while x goes
    // from 2 to 1, one step behind where the frame began. A full round of four frames therefore
    // gains 10 degrees net: x is back at 0 after frame 8, but the angle is 20.
    const float turns[] = {10, 20, 20, 10, 20, 30, 30, 20};
    // Frame 3 still logs True although it ends rolling backward: there is one line a frame, and it
    // holds the direction the frame began with.
    const std::vector<std::string> ups = {"True", "True", "True", "False",
                                          "True", "True", "True", "False"};
    struct Pace {
        const char* label;
        double frameTime;
        float timeScale;
    };
    for (const Pace pace : {Pace{"60 fps", 1.0 / 60.0, 1.0f}, Pace{"paused", 1.0 / 60.0, 0.0f},
                            Pace{"120 fps", 1.0 / 120.0, 1.0f}}) {
        SCOPED_TRACE(pace.label);
        runtime->clock().setTimeScale(pace.timeScale);
        // Drops the lines of the previous pace, so the list compared below holds just these eight
        // frames.
        captured->clear();
        auto& t = tyre({0, 2, -7});
        const engine::Transform& pose = t.object().transform();
        for (int frame = 0; frame < 8; ++frame) {
            runtime->frame(pace.frameTime);
            SCOPED_TRACE("frame " + std::to_string(frame + 1));
            EXPECT_FLOAT_EQ(pose.position().x, xs[frame]);
            EXPECT_FLOAT_EQ(pose.position().y, 2.0f);
            EXPECT_FLOAT_EQ(pose.position().z, -7.0f);
            EXPECT_LT(degreesApart(pose.localRotation(), aboutZ(turns[frame])), 1e-3);
        }
        EXPECT_EQ(loggedUp(), ups);
        EXPECT_EQ(t.startPosition, glm::vec3(0, 2, -7));
        // A tyre left in the scene would keep rolling and add its own True and False lines to the
        // next pace.
        t.object().destroy();
        frames(1);
    }
}

TEST_F(TyreTest, StartingAtOrBeyondTheEndEndsTheFirstFrameOneStepBehind) {
    struct Case {
        float startX;
        std::vector<float> xs;
    };
    // The first frame nets one step back from the start, 3 to 2 or 5 to 4, and is not pulled to
    // the end point. From then on the tyre rolls down to 0 and turns round as usual.
    for (const Case& c : {Case{3, {2, 1, 0, 1, 2, 1, 0}}, Case{5, {4, 3, 2, 1, 0, 1, 2, 1}}}) {
        SCOPED_TRACE("start at x = " + std::to_string(c.startX));
        auto& t = tyre({c.startX, 0, 0});
        const engine::Transform& pose = t.object().transform();
        frames(1);
        EXPECT_FALSE(t.up);
        EXPECT_LT(degreesApart(pose.localRotation(), glm::quat{1, 0, 0, 0}), 1e-3)
            << "the forward and backward turns cancel";
        for (std::size_t frame = 0; frame < c.xs.size(); ++frame) {
            // The first frame has already run above, so index 0 only checks its result.
            if (frame > 0) frames(1);
            EXPECT_FLOAT_EQ(pose.position().x, c.xs[frame]) << "frame " << frame + 1;
        }
        t.object().destroy();
        frames(1);
    }
}

TEST_F(TyreTest, TurnsAreOneEulerTurnInTheOwnFrameScaledBackwardByNegativespeed) {
    const glm::vec3 angles{30, 20, 10};
    // A start pose that is not the identity separates turns in the own frame from turns about
    // world axes.
    const glm::quat startPose = glm::angleAxis(glm::radians(40.0f), glm::vec3{0, 1, 0});
    engine::SceneObject& o = scene().create("tyre");
    o.transform().setLocalRotation(startPose);
    auto& t = o.add<game::tyremovanimlvl13>();
    t.x_angle = angles.x;
    t.y_angle = angles.y;
    t.z_angle = angles.z;
    t.speed = 0.5f;
    // Far enough away that the tyre does not turn round a second time within the three frames.
    t.startingpoint = -10.0f;
    t.endingpoint = 1.0f;
    t.negativespeed = -0.5f;

    const glm::quat forward = euler(angles);
    // Backward is the Euler turn of the scaled angles, here -15, -10 and -5 degrees. It is not the
    // inverse of forward, so nothing cancels as it does with a factor of -1.
    const glm::quat backward = euler(-0.5f * angles);
    // Frame 2 starts at x = 0.5, where one more step meets the end at 1, so it turns forward and
    // then backward and ends at 0. Frame 3 only turns backward.
    const glm::quat expected[] = {startPose * forward, startPose * forward * forward * backward,
                                  startPose * forward * forward * backward * backward};
    const float xs[] = {0.5f, 0.0f, -0.5f};
    for (int frame = 0; frame < 3; ++frame) {
        frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        EXPECT_FLOAT_EQ(o.transform().position().x, xs[frame]);
        EXPECT_LT(degreesApart(o.transform().localRotation(), expected[frame]), 1e-3);
    }
}

}  // namespace
