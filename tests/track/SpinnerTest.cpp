// Spinning hurdles: own axis, sign and time base of every class, at different frame rates and
// time scales, created by name as a level file would.
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "support/RuntimeFixture.h"
#include "track/Spinner.h"
#include "track/TrackComponents.h"

namespace {

using game::Rate;

// Size of the turn that takes one pose to the other, in degrees.
double degreesApart(const glm::quat& a, const glm::quat& b) {
    // Undoing a first leaves just the relative turn, so the same measure works whatever pose the
    // two share.
    const glm::quat d = glm::inverse(a) * b;
    // The half angle comes from atan2 of the vector part and w, which stays precise for tiny
    // turns, where acos of a w close to 1 would lose them. A quaternion and its negative are the
    // same rotation, so the absolute value of w picks the shorter way round and the result lies
    // between 0 and 180 degrees.
    return glm::degrees(
        2.0 * std::atan2(double(glm::length(glm::vec3(d.x, d.y, d.z))), double(std::abs(d.w))));
}

// A pose off every axis, so a turn about a world axis cannot pass for one about an own axis.
const glm::quat kStartPose =
    glm::angleAxis(glm::radians(50.0f), glm::normalize(glm::vec3{1, 1, 0.5f}));

const glm::vec3 kX{1, 0, 0};
const glm::vec3 kY{0, 1, 0};
const glm::vec3 kZ{0, 0, 1};

struct SpinRow {
    const char* label;
    const char* className;
    const char* fields;  // as in a level file
    glm::vec3 ownAxis;
    double degrees;  // signed, per unit of the time base
    Rate rate;
};

// The degrees are written out by hand and not derived from the fields, because a class may flip or
// scale what the level gives: speed 4 makes fananim turn by -4, and speed 20 makes
// circletubehurdleanim turn by 2. Classes that take a speed or an axis can fill several rows,
// which is why the label is kept apart from the class name.
const SpinRow kRows[] = {
    {"chiphurdlerotatelevel6anim", "chiphurdlerotatelevel6anim", "{}", kZ, 3, Rate::PerFrame},
    {"planefananim", "planefananim", "{}", kZ, 100, Rate::PerFrame},
    {"sawcogtrack4anim", "sawcogtrack4anim", "{}", kZ, 0.5, Rate::PerFrame},
    {"scifiboxrotatelevel6", "scifiboxrotatelevel6", "{}", kY, 3, Rate::PerFrame},
    {"FanRotation", "FanRotation", R"({"rotationValue": 90})", kY, 90, Rate::PerSecond},
    {"HammerRotation", "HammerRotation", R"({"rotationValue": -30})", kZ, -30, Rate::PerSecond},
    {"fananim", "fananim", "{}", kY, -10, Rate::PerSecond},
    {"fananim_levelSpeed", "fananim", R"({"speed": 4})", kY, -4, Rate::PerSecond},
    {"platformfananim", "platformfananim", "{}", kY, -10, Rate::PerFrame},
    {"platformfananim_levelSpeed", "platformfananim", R"({"speed": 4})", kY, -4, Rate::PerFrame},
    {"rotatingboxanim", "rotatingboxanim", "{}", kZ, -10, Rate::PerSecond},
    {"scififananim", "scififananim", "{}", kZ, -5, Rate::PerFrame},
    {"windmillanim", "windmillanim", "{}", kY, -2, Rate::PerFrame},
    {"rotatecircle1", "rotatecircle1", R"({"speed": 4})", kZ, -4, Rate::PerFrameTimeScale},
    {"Rotationobj_X", "Rotationobj", R"({"speed": 45, "axis": 0})", kX, 45, Rate::PerSecond},
    {"Rotationobj_Y", "Rotationobj", R"({"speed": 45, "axis": 1})", kY, 45, Rate::PerSecond},
    {"Rotationobj_Z", "Rotationobj", R"({"speed": -45, "axis": 2})", kZ, -45, Rate::PerSecond},
    {"boxhurdlerotatelvl12", "boxhurdlerotatelvl12", "{}", kZ, 2, Rate::PerFrame},
    {"boxhurdlerotatex", "boxhurdlerotatex", "{}", kY, -2, Rate::PerFrame},
    {"circletubehurdleanim", "circletubehurdleanim", R"({"speed": 20})", kZ, 2, Rate::PerFrame},
    {"hammerstandrotateanim", "hammerstandrotateanim", "{}", kZ, -2, Rate::PerFrame},
    {"metalball4rotateanim", "metalball4rotateanim", "{}", kZ, -3, Rate::PerFrame},
    {"metalballhurdlerotate", "metalballhurdlerotate", "{}", kZ, 3, Rate::PerFrame},
    {"metalballhurdlerotateanim", "metalballhurdlerotateanim", "{}", kY, -3, Rate::PerFrame},
    {"metalballrotatexanim", "metalballrotatexanim", "{}", kY, 3, Rate::PerFrame},
    {"planefanhurdleanim", "planefanhurdleanim", R"({"speed": 7})", kZ, 7, Rate::PerFrame},
    {"rodboxrotatelvl12", "rodboxrotatelvl12", "{}", kX, 2, Rate::PerFrame},
    {"rodhurdlerotateanim", "rodhurdlerotateanim", "{}", kZ, 3, Rate::PerFrame},
    {"rodhurdlerotatetrack2", "rodhurdlerotatetrack2", "{}", kX, 3, Rate::PerFrame},
    {"roundcirclered1anim", "roundcirclered1anim", "{}", kZ, 0.05, Rate::PerFrame},
    {"scififanhurdlerotatelevel9", "scififanhurdlerotatelevel9", "{}", kZ, -1, Rate::PerFrame},
    {"fan1", "fan1", "{}", kY, 10, Rate::PerSecond},
    {"fan2", "fan2", "{}", kZ, 10, Rate::PerSecond},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SpinRow. Without it a failing case would be printed as raw bytes.
void PrintTo(const SpinRow& row, std::ostream* out) {
    *out << row.label;
}

// The same stretch of real time run in different ways.
struct Pace {
    const char* label;
    double frameTime;
    int frames;
    float timeScale;
};

// Each pace lasts a sixth of a second of real time: 10 frames of 1/60 s or 20 of 1/120 s. A
// per-second hurdle must turn equally far at both frame rates, while a per-frame one turns twice
// as far at 120 fps and keeps turning when paused.
const Pace kPaces[] = {
    {"60 fps", 1.0 / 60.0, 10, 1.0f},
    {"paused", 1.0 / 60.0, 10, 0.0f},
    {"half time scale", 1.0 / 60.0, 10, 0.5f},
    {"120 fps", 1.0 / 120.0, 20, 1.0f},
};

// What the time base makes of one frame: per-frame hurdles ignore both time and time scale,
// per-second ones follow game time, and rotatecircle1 follows the time scale but not the time.
double expectedTurn(const SpinRow& row, const Pace& pace) {
    double perFrame = row.degrees;
    // For fananim, -10 degrees per second over 10 frames of 1/60 s gives about -1.67 degrees,
    // about -0.83 at half time scale and 0 when paused.
    if (row.rate == Rate::PerSecond) perFrame *= pace.frameTime * pace.timeScale;
    // For rotatecircle1 with speed 4, 10 frames give -40 degrees at full time scale and -20 at
    // half, but the 20 frames at 120 fps give -80.
    if (row.rate == Rate::PerFrameTimeScale) perFrame *= pace.timeScale;
    return perFrame * pace.frames;
}

class SpinnerFixture : public testing_support::RuntimeFixture {
protected:
    SpinnerFixture() { game::registerTrackComponents(registry); }

    // Builds one hurdle the way a level entry does. The start pose is set before the component is
    // added, so the component never sees the object in another pose.
    engine::SceneObject& hurdle(const char* className, const char* fields) {
        const auto data = nlohmann::json::parse(fields);
        engine::SceneObject& o = scene().create(className);
        o.transform().setLocalRotation(kStartPose);
        // A non-fatal check, since the fatal ASSERT form needs a function that returns void and
        // this one returns a reference.
        EXPECT_EQ(registry.validate(className, data), "");
        registry.create(o, className, data);
        return o;
    }

    engine::ComponentRegistry registry;
};

class SpinnerTest : public SpinnerFixture, public ::testing::WithParamInterface<SpinRow> {};

TEST_P(SpinnerTest, TurnsAboutItsOwnAxisWithItsSignAndTimeBase) {
    const SpinRow& row = GetParam();
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.label);
        // A new object for each pace starts again from kStartPose. Hurdles of earlier paces stay
        // in the scene, but the check below reads only the one made in this pass.
        engine::SceneObject& o = hurdle(row.className, row.fields);
        // The clock belongs to the runtime and outlives the pass, so the scale has to be set for
        // each pace, or the pause would carry over into the next one.
        runtime->clock().setTimeScale(pace.timeScale);
        for (int i = 0; i < pace.frames; ++i)
            runtime->frame(pace.frameTime);

        // Whole turns are dropped in double precision before the angle narrows to float.
        // planefananim at 120 fps makes 20 * 100 = 2000 degrees, which leaves 200. The sign
        // survives fmod.
        const double turn = std::fmod(expectedTurn(row, pace), 360.0);
        // Multiplying on the right turns about the object's own axis; with the factors swapped it
        // would be a world axis.
        const glm::quat expected =
            kStartPose * glm::angleAxis(float(glm::radians(turn)), row.ownAxis);
        // The smallest turn expected outside the pause is a third of a degree, from speed 4 per
        // second at half time scale, so a missing turn or a wrong sign is far beyond this
        // tolerance.
        EXPECT_LT(degreesApart(o.transform().localRotation(), expected), 0.01)
            << "expected a turn of " << turn << " degrees";
    }
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryHurdle, SpinnerTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.label); });

using SpinnerDataTest = SpinnerFixture;

// An empty entry still passes validation in hurdle(), so leaving the value out is legal and has to
// mean no turn at all.
TEST_F(SpinnerDataTest, HurdlesWithoutADefaultStandStillUntilTheLevelGivesAValue) {
    for (const char* name : {"rotatecircle1", "circletubehurdleanim", "planefanhurdleanim",
                             "Rotationobj", "FanRotation", "HammerRotation"}) {
        SCOPED_TRACE(name);
        engine::SceneObject& o = hurdle(name, "{}");
        frames(10);
        EXPECT_LT(degreesApart(o.transform().localRotation(), kStartPose), 1e-3);
    }
}

// The values 3 and -1 sit just past the two ends of the valid range 0 to 2. Validation looks at
// the type and accepts both, so the component itself has to cope with them.
TEST_F(SpinnerDataTest, RotationobjWithAnAxisOutsideXYZDoesNotTurn) {
    for (const char* fields : {R"({"speed": 45, "axis": 3})", R"({"speed": 45, "axis": -1})"}) {
        SCOPED_TRACE(fields);
        engine::SceneObject& o = hurdle("Rotationobj", fields);
        frames(10);
        EXPECT_LT(degreesApart(o.transform().localRotation(), kStartPose), 1e-3);
    }
}

}  // namespace
