// The driving aids and the first-launch steering pick as the store keeps them: defaults on a
// fresh store, the sensitivity steps and their limits, values no build wrote, and a round trip
// through the store file.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/vehicle/ControllerSettings.h"
#include "store/DriveSettings.h"
#include "store/Keys.h"
#include "support/TempDirectory.h"

namespace {

namespace drive = game::drive;
namespace keys = game::keys;

// Each test writes through the setters or straight to a key, then reads back through the getters,
// so both the stored form and its meaning are held fixed. The preference store is the state they
// share: stepping, toggling and choosing change it, and the getters turn missing or odd values
// into defaults. Assists reach the running controls only when applyAssists copies them from the
// store into the ControllerSettings singleton. The round trip uses a store on disk, the other
// tests one in memory.
TEST(DriveSettingsTest, AFreshStoreDrivesAsGiven) {
    engine::MemoryPreferenceStore prefs;
    EXPECT_EQ(drive::steerSensitivity(prefs), 1.0f);
    EXPECT_FALSE(drive::autoAccelerate(prefs));
    EXPECT_FALSE(drive::leftHanded(prefs));
    EXPECT_FALSE(drive::steeringChosen(prefs));
    const engine::DriveAssists assists = drive::assists(prefs);
    EXPECT_EQ(assists.steerSensitivity, 1.0f);
    EXPECT_FALSE(assists.autoAccelerate);
}

TEST(DriveSettingsTest, SensitivityStepsStayInTheirRange) {
    struct Case {
        float stored;  // 0: absent
        int direction;
        float expected;
    };
    // Steps are 0.25 wide between 0.5 and 1.5, and an absent value counts as 1.0. Only the sign of
    // the direction matters: 1.0 with 5 gives 1.25, not 2.25. At 1.5 a step up leaves 1.5. The
    // last row goes from 1.1 to 1.0, then to 1.25.
    const Case cases[] =
        {
            {0.0f, 1, 1.25f}, {0.0f, -1, 0.75f}, {1.25f, 1, 1.5f}, {1.5f, 1, 1.5f},
            {0.5f, -1, 0.5f}, {0.75f, -1, 0.5f}, {1.0f, 5, 1.25f}, {1.0f, -5, 0.75f},
            {1.1f, 1, 1.25f},  // a value between steps snaps to the nearest, then steps
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " by " + std::to_string(c.direction));
        engine::MemoryPreferenceStore prefs;
        if (c.stored != 0.0f) prefs.setFloat(keys::SteerSensitivity, c.stored);
        EXPECT_FLOAT_EQ(drive::stepSteerSensitivity(prefs, c.direction), c.expected);
        // The raw key is read as well as the getter, since a step must save its result and not
        // just return it.
        EXPECT_FLOAT_EQ(prefs.getFloat(keys::SteerSensitivity), c.expected);
        EXPECT_FLOAT_EQ(drive::steerSensitivity(prefs), c.expected);
    }
}

TEST(DriveSettingsTest, StoredValuesNoBuildWroteReadAsTheDefaults) {
    // Values outside 0.5 to 1.5 fall back to 1.0 instead of being pulled to the nearer end: 7.0
    // does not become 1.5. NaN has its own entry because every ordered comparison with it is
    // false, so a check that only rejects too small or too large would let it through.
    const float odd[] = {-1.0f, 0.2f, 7.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (const float value : odd) {
        SCOPED_TRACE(value);
        engine::MemoryPreferenceStore prefs;
        prefs.setFloat(keys::SteerSensitivity, value);
        EXPECT_EQ(drive::steerSensitivity(prefs), 1.0f);
    }
    engine::MemoryPreferenceStore prefs;
    // Only a stored 1 is known to mean on; a plain non-zero test would read both of these as true.
    prefs.setInt(keys::AutoAccelerate, 2);
    prefs.setInt(keys::LeftHanded, -1);
    EXPECT_FALSE(drive::autoAccelerate(prefs));
    EXPECT_FALSE(drive::leftHanded(prefs));
}

TEST(DriveSettingsTest, LeftHandedMovesTheGarageFlowsPedalsToo) {
    engine::MemoryPreferenceStore prefs;
    drive::setLeftHanded(prefs, true);
    // One setter keeps two keys in step, so both are checked after switching on and again after
    // switching off.
    EXPECT_EQ(prefs.getInt(keys::LeftHanded), 1);
    EXPECT_EQ(prefs.getInt(keys::sidecontrol), 1);
    drive::setLeftHanded(prefs, false);
    EXPECT_EQ(prefs.getInt(keys::LeftHanded), 0);
    EXPECT_EQ(prefs.getInt(keys::sidecontrol), 0);
}

TEST(DriveSettingsTest, TheSteeringPickStoresTheInputOnlyForAKnownOne) {
    struct Case {
        int control;
        int storedControl;
        bool chosen;
    };
    const Case cases[] = {{0, 0, true}, {1, 1, true}, {2, 2, true}, {3, 1, false}, {-1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        engine::MemoryPreferenceStore prefs;
        // Seeded with 1 because an absent key reads as 0: a refused pick of 3 or -1 must leave
        // this 1 alone, and a pick of 0 must visibly replace it.
        prefs.setInt(keys::carcontrols, 1);
        drive::chooseSteering(prefs, c.control);
        EXPECT_EQ(prefs.getInt(keys::carcontrols), c.storedControl);
        EXPECT_EQ(drive::steeringChosen(prefs), c.chosen);
    }
}

TEST(DriveSettingsTest, EverySettingSurvivesAReopenedStoreFile) {
    testing_support::TempDirectory dir;
    engine::Log log;
    {
        engine::SqlitePreferenceStore prefs(dir.path() / "prefs.sqlite", log);
        // Stops here if the store is not persistent, as reopening it would then prove nothing.
        ASSERT_TRUE(prefs.persistent());
        drive::stepSteerSensitivity(prefs, -1);
        drive::setAutoAccelerate(prefs, true);
        drive::setLeftHanded(prefs, true);
        drive::chooseSteering(prefs, 2);
    }
    // The first store was destroyed at the end of the block above, so these values can come only
    // from the file.
    engine::SqlitePreferenceStore prefs(dir.path() / "prefs.sqlite", log);
    EXPECT_FLOAT_EQ(drive::steerSensitivity(prefs), 0.75f);
    EXPECT_TRUE(drive::autoAccelerate(prefs));
    EXPECT_TRUE(drive::leftHanded(prefs));
    EXPECT_TRUE(drive::steeringChosen(prefs));
    EXPECT_EQ(prefs.getInt(keys::carcontrols), 2);
}

TEST(DriveSettingsTest, ApplyingPutsTheStoredAidsInForce) {
    // The settings object is shared by the whole process, so it is reset before use and again at
    // the end to keep one test's aids out of another.
    engine::ControllerSettings::Instance().reset();
    engine::MemoryPreferenceStore prefs;
    drive::stepSteerSensitivity(prefs, 1);
    drive::setAutoAccelerate(prefs, true);
    drive::applyAssists(prefs);
    const engine::DriveAssists& inForce = engine::ControllerSettings::Instance().driveAssists();
    EXPECT_FLOAT_EQ(inForce.steerSensitivity, 1.25f);
    EXPECT_TRUE(inForce.autoAccelerate);
    engine::ControllerSettings::Instance().reset();
    EXPECT_FALSE(engine::ControllerSettings::Instance().driveAssists().autoAccelerate);
}

}  // namespace
