// The shipped levels: reading and building the largest one, and one physics step of the longest
// career level with the car driving and every hurdle moving.
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "gameplay/AssetPaths.h"
#include "platform/assets/DataAssetLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/ControllerSettings.h"
#include "scenes/ComponentTypes.h"
#include "store/Progress.h"

namespace {

const std::filesystem::path kAssets = SKYWAY_SOURCE_DIR "/assets";

// Holds one empty "Bench" scene for the benchmarks to fill. The component types are registered in
// the constructor, before any `load` call hands `types` to a loader.
struct World {
    engine::Log log;
    engine::MemoryPreferenceStore prefs;
    engine::ComponentRegistry types;
    engine::Runtime runtime{scenes(), prefs, log};
    World() {
        game::registerComponentTypes(types);
        runtime.loadSceneNow("Bench");
    }
    static engine::SceneRegistry scenes() {
        engine::SceneRegistry s;
        s.add("Bench", [](engine::Scene&) {});
        return s;
    }
    std::shared_ptr<const engine::DataTemplate> load(const std::string& path) {
        // A fresh loader each time: nothing is cached between calls.
        const engine::DataAssetLoader loader(kAssets, types, log);
        // An empty result becomes a null pointer, so callers have one kind of failure to test for.
        auto loaded = loader.load(path);
        return loaded ? *loaded : nullptr;
    }
};

// The career level with the longest route, where the most hurdles stand.
std::string longestCareerLevel() {
    std::string best;
    std::uintmax_t bestSize = 0;
    // The size of the JSON file decides which level is picked; no route is measured. The
    // comparison is strict, so of two files with equal size the lower level number stays, and with
    // no shipped levels the result is an empty string.
    for (int n = 1; n <= game::shippedLevelCount(game::mode::Career); ++n) {
        const std::string path = *game::levelAssetPath(game::mode::Career, n);
        // Asset paths carry no extension, so it is added here to reach the file on disk.
        const auto size = std::filesystem::file_size(kAssets / (path + ".json"));
        if (size > bestSize) {
            bestSize = size;
            best = path;
        }
    }
    return best;
}

void BM_LoadAndBuildLargestLevel(benchmark::State& state) {
    World world;
    const std::string path = longestCareerLevel();
    // The timed part is reading the file and instantiating it. Removing the copy and running a
    // frame are paused out, so copies do not pile up in the scene and slow later iterations. The
    // `level` pointer goes out of scope after timing has resumed, so its release is counted.
    for (auto _ : state) {
        const auto level = world.load(path);
        engine::SceneObject& made =
            world.runtime.activeScene().instantiate(*level, {0, 0, 0}, {1, 0, 0, 0});
        benchmark::DoNotOptimize(&made);
        state.PauseTiming();
        made.destroy();
        world.runtime.frame();
        state.ResumeTiming();
    }
    state.SetLabel(path);
}
BENCHMARK(BM_LoadAndBuildLargestLevel)->Unit(benchmark::kMillisecond);

void BM_PhysicsStepOfLongestCareerLevel(benchmark::State& state) {
    World world;
    const std::string path = longestCareerLevel();
    const auto level = world.load(path);
    const auto car = world.load(*game::vehicleAssetPath(game::mode::Career, 0));
    engine::ControllerSettings::Instance().setBehaviorPreset(engine::HandlingPreset::Fun);
    engine::Scene& scene = world.runtime.activeScene();
    // The level is placed at the origin with the identity rotation (w comes first in the
    // quaternion), so its start pose can be used below as a world pose without any conversion.
    scene.instantiate(*level, {0, 0, 0}, {1, 0, 0, 0});
    engine::SceneObject& player =
        scene.instantiate(*car, level->startPose()->position, level->startPose()->rotation);
    player.add<engine::Autopilot>().setRoute(level->route());
    // Untimed lead-in, so the loop measures a car already being driven along the route and not the
    // first frames after its creation.
    world.runtime.run(60);
    // One frame of exactly one physics step: hooks, simulation, contacts, animators.
    for (auto _ : state)
        world.runtime.frame(engine::Clock::kFixedDeltaTime);
    // A rate counter is divided by the measured time: 1000 iterations in half a second would read
    // as 2000 steps/s. It counts steps only because each iteration advances exactly one fixed
    // step.
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(path + ", " + std::to_string(scene.objectCount()) + " objects");
}
BENCHMARK(BM_PhysicsStepOfLongestCareerLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
