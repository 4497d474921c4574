// Components level files and effect templates name: the hammer-crack clean-up and the checkpoint.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelComponentsFixture.h"
#include "gameplay/level/Checkpoint.h"
#include "gameplay/level/HammerCracksDestroy.h"
#include "gameplay/level/LevelComponents.h"
#include "platform/assets/ComponentRegistry.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using level_testing::destroyed;

// Checks two components that are created by name through a registry, as data would name them. The
// constructor registers the level components, then a test validates an entry, creates the
// component on an object and lets time or a frame pass.
class LevelEffectsTest : public level_testing::LevelFixture {
protected:
    LevelEffectsTest() { game::registerLevelComponents(registry); }

    // As an effect template would make it: an object with the component named in data.
    Ref<SceneObject> hammerCracks() {
        SceneObject& cracks = make("Cracks");
        // The entry has no fields, so the delay under test comes from the component itself.
        const auto entry = nlohmann::json::object();
        EXPECT_EQ(registry.validate("HammerCracksDestroy", entry), "");
        registry.create(cracks, "HammerCracksDestroy", entry);
        return cracks.ref();
    }

    engine::ComponentRegistry registry;
};

TEST_F(LevelEffectsTest, HammerCracksGoAfterTwoAndAHalfSecondsOfGameTime) {
    const Ref<SceneObject> cracks = hammerCracks();
    // 2.4 s falls just short of the 2.5 s limit and 2.4 + 0.2 = 2.6 s just past it, leaving 0.1 s
    // on either side for frame steps.
    runFor(2.4);
    EXPECT_FALSE(destroyed(cracks));
    runFor(0.2);
    EXPECT_TRUE(destroyed(cracks));
}

TEST_F(LevelEffectsTest, HammerCracksWaitWhileTheGameIsPaused) {
    const Ref<SceneObject> cracks = hammerCracks();
    runtime->clock().setTimeScale(0.000001f);
    // At this scale 10 s amount to only 0.00001 s of game time.
    runFor(10.0);
    EXPECT_FALSE(destroyed(cracks));
    runtime->clock().setTimeScale(1.0f);
    runFor(2.6);
    EXPECT_TRUE(destroyed(cracks));
}

TEST_F(LevelEffectsTest, CheckpointIsNamedInDataAndStartsUncollected) {
    SceneObject& marker = make("Checkpoint");
    ASSERT_EQ(registry.validate("Checkpoint", nlohmann::json::object()), "");
    // A cast to a reference throws if the registry made another type, which fails the test.
    auto& checkpoint = dynamic_cast<game::Checkpoint&>(registry.create(marker, "Checkpoint", {}));
    // Raised before the first frame, so the false below shows a reset by the component and not
    // merely its default.
    checkpoint.isCheckpointCollected = true;
    frames(1);
    EXPECT_FALSE(checkpoint.isCheckpointCollected);
}

}  // namespace
