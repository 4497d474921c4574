// A headless runtime over an in-memory store with a captured log, for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/Tap.h"

namespace testing_support {

class RuntimeFixture : public ::testing::Test {
protected:
    explicit RuntimeFixture(engine::SceneRegistry scenes = {}) {
        log.addSink(captured);
        scenes.add("Empty", [](engine::Scene&) {});
        runtime = std::make_unique<engine::Runtime>(std::move(scenes), prefs, log);
        // The shipped assets, as the game finds them beside itself (the vehicles' models).
        runtime->assets().setDirectory(SKYWAY_SOURCE_DIR "/assets");
        runtime->loadSceneNow("Empty");
    }

    // Scenes end before the test's own members, which their teardown hooks may still touch.
    void TearDown() override { runtime.reset(); }

    engine::Scene& scene() { return runtime->activeScene(); }
    void frames(int count) { runtime->run(count); }
    // Runs frames until `seconds` of real time have passed.
    void runFor(double seconds) {
        frames(static_cast<int>(seconds / engine::Runtime::kDefaultFrameTime + 0.5));
    }
    // Game time in frames of `step` seconds, small so a due time is met within a few
    // milliseconds.
    void advance(double seconds, double step = 0.005) {
        const int count = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < count; ++i)
            runtime->frame(step);
    }
    // A finger tap at the button's centre that must land: a hidden, covered or off-canvas
    // button fails the test with what is in the way.
    void tap(const std::string& target) {
        const auto why = engine::tapButton(*runtime, target);
        EXPECT_FALSE(why.has_value()) << target << ": " << why.value_or("");
    }
    // Holds a key through the input state for that long, as a player's finger on it would.
    void holdKey(engine::Key key, double seconds) {
        engine::InputState& input = engine::InputState::of(*runtime);
        input.setKeyHeld(key, true);
        runFor(seconds);
        input.setKeyHeld(key, false);
    }
    // A named object, shown or hidden, under `parent` when one is given.
    engine::SceneObject& make(std::string name, bool shown = true,
                              engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = scene().create(std::move(name), parent);
        o.setActive(shown);
        return o;
    }

    engine::Log log;
    std::shared_ptr<engine::CaptureSink> captured = std::make_shared<engine::CaptureSink>();
    engine::MemoryPreferenceStore prefs;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace testing_support
