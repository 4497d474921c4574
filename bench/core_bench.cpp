// Frame cost of the engine core: many objects with one component, and a busy scheduler.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace {

// Scales the turn by the frame's delta time, so the total turn follows elapsed time and not the
// number of frames run.
struct Spinner : engine::Behaviour<Spinner> {
    static constexpr auto operations = engine::operations();
    float speed = 1.0f;
    void update() override {
        object().transform().rotate({0.0f, speed * time().deltaTime(), 0.0f});
    }
};

// The engine's own share of a frame: a component whose update does almost nothing.
struct Ticker : engine::Behaviour<Ticker> {
    double elapsed = 0.0;
    void update() override { elapsed += time().deltaTime(); }
};

// The target `ping` has an empty body, so the benchmarks that use this component measure the
// scheduler and not the work of the call. `schedule` names its target by the string in the
// `operations` table, so the two spellings have to match.
struct Waiter : engine::Behaviour<Waiter> {
    void ping() {}
    static constexpr auto operations = engine::operations(engine::operation("ping", &Waiter::ping));
    void schedule(double delay) { invoke<"ping">(delay); }
};

struct World {
    engine::Log log;
    engine::MemoryPreferenceStore prefs;
    // Built from `prefs` and `log`, so it stays declared after them: members are initialised in
    // declaration order and destroyed in reverse, which also ends the runtime before the two
    // objects it was given.
    engine::Runtime runtime{makeScenes(), prefs, log};
    World() { runtime.loadSceneNow("Bench"); }
    static engine::SceneRegistry makeScenes() {
        engine::SceneRegistry scenes;
        scenes.add("Bench", [](engine::Scene&) {});
        return scenes;
    }
};

// Every object turns its transform each frame, as the hurdles of a level do.
void BM_FrameOf1000SpinningObjects(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i)
        world.runtime.activeScene().create("hurdle").add<Spinner>();
    // One frame outside the loop keeps the first-frame work of the new components out of the
    // timings.
    world.runtime.frame();
    for (auto _ : state)
        world.runtime.frame();
}
BENCHMARK(BM_FrameOf1000SpinningObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameOf1000TickingObjects(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i)
        world.runtime.activeScene().create("hurdle").add<Ticker>();
    world.runtime.frame();
    for (auto _ : state)
        world.runtime.frame();
}
BENCHMARK(BM_FrameOf1000TickingObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10000PendingCalls(benchmark::State& state) {
    World world;
    Waiter& waiter = world.runtime.activeScene().create("waiter").add<Waiter>();
    // The delays run from 1000000 to 1009999, all different and far beyond the time the benchmark
    // plays through, so the calls wait in the queue while frames are timed.
    for (int i = 0; i < 10000; ++i)
        waiter.schedule(1e6 + i);
    world.runtime.frame();
    for (auto _ : state)
        world.runtime.frame();
    // Read after the loop, so the report shows how many calls were still waiting once the last
    // frame had run.
    state.counters["pending"] = static_cast<double>(world.runtime.scheduler().size());
}
BENCHMARK(BM_FrameWith10000PendingCalls)->Unit(benchmark::kMicrosecond);

void BM_ScheduleAndRunCallsAmong10000(benchmark::State& state) {
    World world;
    Waiter& waiter = world.runtime.activeScene().create("waiter").add<Waiter>();
    for (int i = 0; i < 10000; ++i)
        waiter.schedule(1e6 + i);
    for (auto _ : state) {
        // Both the scheduling of these 100 calls and the frame that follows are timed, with the
        // 10000 distant calls already queued.
        for (int i = 0; i < 100; ++i)
            waiter.schedule(0.0);
        world.runtime.frame();
    }
    // The factor 100 repeats the bound of the inner loop; change both together or the items per
    // second will be wrong.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ScheduleAndRunCallsAmong10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
