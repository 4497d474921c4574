// A headless runtime over an in-memory store with a captured log, for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace testing_support {

class RuntimeFixture : public ::testing::Test {
protected:
    explicit RuntimeFixture(engine::SceneRegistry scenes = {}) {
        log.addSink(captured);
        scenes.add("Empty", [](engine::Scene&) {});
        runtime = std::make_unique<engine::Runtime>(std::move(scenes), prefs, log);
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

    engine::Log log;
    std::shared_ptr<engine::CaptureSink> captured = std::make_shared<engine::CaptureSink>();
    engine::MemoryPreferenceStore prefs;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace testing_support
