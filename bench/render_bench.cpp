// The CPU side of drawing a frame of the longest career level: gathering what to draw (with
// car wheels and shadows) and culling it to the view. The GPU side is measured by
// bench/window_bench.sh under a virtual display.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "gameplay/AssetPaths.h"
#include "platform/assets/DataAssetLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/gl/Meshes.h"
#include "platform/render/gl/SceneDrawList.h"
#include "scenes/ComponentTypes.h"
#include "store/Progress.h"

namespace {

const std::filesystem::path kAssets = SKYWAY_SOURCE_DIR "/assets";

// A scene with the level and a car standing at its start, shared by both benchmarks. `start` and
// `heading` record the start pose, so the camera can be placed without searching the scene for the
// car.
struct Level {
    engine::Log log;
    engine::MemoryPreferenceStore prefs;
    engine::ComponentRegistry types;
    engine::Runtime runtime{scenes(), prefs, log};
    glm::vec3 start{0.0f};
    glm::vec3 heading{0.0f, 0.0f, 1.0f};

    Level() {
        game::registerComponentTypes(types);
        runtime.loadSceneNow("Bench");
        const engine::DataAssetLoader loader(kAssets, types, log);
        const auto level = loader.load(longest());
        const auto car = loader.load(*game::vehicleAssetPath(game::mode::Career, 0));
        // If either asset is missing the scene stays empty, and `start` and `heading` keep their
        // defaults: the origin, facing +Z.
        if (!level || !*level || !car || !*car) return;
        engine::Scene& scene = runtime.activeScene();
        scene.instantiate(**level, {0, 0, 0}, {1, 0, 0, 0});
        start = (*level)->startPose()->position;
        // Turns the forward axis +Z by the start rotation. A rotation keeps length, so `heading`
        // stays a unit vector and can be scaled by plain distances.
        heading = (*level)->startPose()->rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        scene.instantiate(**car, start, (*level)->startPose()->rotation);
        runtime.run(30);
    }
    static engine::SceneRegistry scenes() {
        engine::SceneRegistry s;
        s.add("Bench", [](engine::Scene&) {});
        return s;
    }
    static std::string longest() {
        std::string best;
        std::uintmax_t bestSize = 0;
        // Compares the sizes of the JSON files and keeps the lower level number on a tie.
        for (int n = 1; n <= game::shippedLevelCount(game::mode::Career); ++n) {
            const std::string path = *game::levelAssetPath(game::mode::Career, n);
            const auto size = std::filesystem::file_size(kAssets / (path + ".json"));
            if (size > bestSize) {
                bestSize = size;
                best = path;
            }
        }
        return best;
    }
};

void BM_GatherDrawsOfLongestCareerLevel(benchmark::State& state) {
    Level level;
    // Lives outside the loop, so the same list is filled on every pass and the label can read the
    // last result.
    engine::gl::SceneDrawList list;
    for (auto _ : state) {
        list.gather(level.runtime);
        benchmark::DoNotOptimize(list.opaque.data());
    }
    state.SetLabel(std::to_string(list.opaque.size() + list.transparent.size()) + " meshes");
}
BENCHMARK(BM_GatherDrawsOfLongestCareerLevel)->Unit(benchmark::kMicrosecond);

void BM_CullLongestCareerLevelToTheChaseView(benchmark::State& state) {
    Level level;
    engine::gl::SceneDrawList list;
    // Gathered once, before timing: the loop below measures the culling alone.
    list.gather(level.runtime);
    // Behind and above the car at the start, looking down the track as the game's camera does.
    const glm::vec3 eye = level.start - level.heading * 6.5f + glm::vec3(0.0f, 2.4f, 0.0f);
    // With the start at the origin and a heading of +Z, the eye is at (0, 2.4, -6.5) and looks at
    // (0, 0, 10).
    const glm::mat4 view = glm::lookAt(eye, level.start + level.heading * 10.0f, {0, 1, 0});
    // A 60 degree vertical field of view at 16:9, seeing from 0.3 to 1000. As the view matrix is
    // included, the planes taken from the product are in world space, the same space as the
    // centres tested against them.
    const glm::mat4 vp = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f) * view;
    std::size_t seen = 0;
    for (auto _ : state) {
        // Extracting the planes is inside the loop because a moving camera needs it once per
        // frame.
        const auto planes = engine::gl::frustumPlanes(vp);
        // Reset on each pass, so the label gives the count of one pass and not a sum over all
        // iterations.
        seen = 0;
        // Only the opaque list is tested. The fourth column of the model matrix is its
        // translation, used as the centre of the bounding sphere; the radius comes from the matrix
        // and the shape together.
        for (const auto& d : list.opaque) {
            seen += engine::gl::sphereInFrustum(planes, glm::vec3(d.model[3]),
                                                engine::gl::boundingRadius(d.model, d.shape))
                        ? 1
                        : 0;
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetLabel(std::to_string(seen) + " of " + std::to_string(list.opaque.size()) + " in view");
}
BENCHMARK(BM_CullLongestCareerLevelToTheChaseView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
