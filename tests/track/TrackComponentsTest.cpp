// Level files reach the hurdle animators and the lift deck by class name; their fields are
// checked by type.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "support/RuntimeFixture.h"
#include "track/TrackComponents.h"
#include "track/Tyremovanimlvl13.h"

namespace {

using nlohmann::json;

class TrackComponentsTest : public testing_support::RuntimeFixture {
protected:
    TrackComponentsTest() { game::registerTrackComponents(registry); }
    engine::ComponentRegistry registry;
};

TEST_F(TrackComponentsTest, EveryAnimatorIsKnownByItsClassName) {
    // A class that is registered under a new name needs its entry here too, because level files
    // find it by this exact string.
    for (const char* name : {"chiphurdlerotatelevel6anim",
                             "planefananim",
                             "sawcogtrack4anim",
                             "scifiboxrotatelevel6",
                             "FanRotation",
                             "HammerRotation",
                             "fananim",
                             "platformfananim",
                             "rotatingboxanim",
                             "scififananim",
                             "windmillanim",
                             "rotatecircle1",
                             "Rotationobj",
                             "boxhurdlerotatelvl12",
                             "boxhurdlerotatex",
                             "circletubehurdleanim",
                             "hammerstandrotateanim",
                             "metalball4rotateanim",
                             "metalballhurdlerotate",
                             "metalballhurdlerotateanim",
                             "metalballrotatexanim",
                             "planefanhurdleanim",
                             "rodboxrotatelvl12",
                             "rodhurdlerotateanim",
                             "rodhurdlerotatetrack2",
                             "roundcirclered1anim",
                             "scififanhurdlerotatelevel9",
                             "fan1",
                             "fan2",
                             "tyremovanimlvl13",
                             "MovingPlatform"}) {
        // The empty object shows that none of these classes has a required field. The name is
        // added to the message because the loop sets no trace.
        EXPECT_EQ(registry.validate(name, json::object()), "") << name;
    }
}

TEST_F(TrackComponentsTest, FieldsAreCheckedByNameAndType) {
    struct Case {
        const char* type;
        const char* fields;
        const char* complaintNames;  // "" when the entry is good
    };
    // The pairs mark where the type check draws its line. rotationValue takes -30 but not 2.5, so
    // it wants a whole number, while the speed of fananim takes 2.5. A number does not pass for
    // the boolean up. Fields are known per class: speed is good for fananim and refused for
    // planefananim, and startPosition is refused for the tyre although the component has a member
    // of that name.
    const Case cases[] = {
        {"fananim", R"({"speed": 2.5})", ""},
        {"fananim", R"({"speed": "fast"})", "speed"},
        {"rotatecircle1", R"({"speed": true})", "speed"},
        {"HammerRotation", R"({"rotationValue": -30})", ""},
        {"FanRotation", R"({"rotationValue": 2.5})", "rotationValue"},
        {"Rotationobj", R"({"speed": 1, "axis": 2})", ""},
        {"Rotationobj", R"({"axis": "Y"})", "axis"},
        {"planefananim", R"({"speed": 3})", "speed"},
        {"tyremovanimlvl13", R"({"up": 1})", "up"},
        {"tyremovanimlvl13", R"({"startPosition": [1, 2, 3]})", "startPosition"},
    };
    // Both strings go into the trace because several cases share a type and differ only in their
    // fields.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.fields);
        const std::string problem = registry.validate(c.type, json::parse(c.fields));
        // An empty complaintNames demands that validate returns nothing at all, so a good entry
        // may not draw even a mild remark.
        if (std::string(c.complaintNames).empty()) {
            EXPECT_EQ(problem, "");
        } else {
            // Only the field's name has to appear in the complaint, which leaves its wording free
            // to change.
            EXPECT_NE(problem.find(c.complaintNames), std::string::npos) << problem;
        }
    }
}

TEST_F(TrackComponentsTest, TyreFieldsFromALevelReachTheComponent) {
    // The seven numbers all differ, so two fields that were swapped on the way would show up
    // below. Several are whole numbers in the JSON although the members are floats, so the
    // conversion is covered as well.
    const json fields = {{"x_angle", 1},        {"y_angle", 2},        {"z_angle", 3},
                         {"speed", 0.25},       {"startingpoint", -4}, {"endingpoint", 6},
                         {"negativespeed", -2}, {"up", false}};
    // Fatal on purpose: if the entry were refused, the comparisons below would say nothing about
    // how fields are carried over.
    ASSERT_EQ(registry.validate("tyremovanimlvl13", fields), "");
    engine::SceneObject& o = scene().create("tyre");
    // A cast to a reference throws std::bad_cast if the registry built another class under this
    // name, which ends the test here. No frame runs afterwards, so the values read below are the
    // ones creation left behind.
    auto& t = dynamic_cast<game::tyremovanimlvl13&>(registry.create(o, "tyremovanimlvl13", fields));
    EXPECT_EQ(t.x_angle, 1.0f);
    EXPECT_EQ(t.y_angle, 2.0f);
    EXPECT_EQ(t.z_angle, 3.0f);
    EXPECT_EQ(t.speed, 0.25f);
    EXPECT_EQ(t.startingpoint, -4.0f);
    EXPECT_EQ(t.endingpoint, 6.0f);
    EXPECT_EQ(t.negativespeed, -2.0f);
    EXPECT_FALSE(t.up);
}

}  // namespace
