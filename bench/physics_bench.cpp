// Cost of one physics step: a driven car among 200 static boxes and 50 turning kinematic boxes.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/vehicle/CarController.h"

namespace {

// Turns in the fixed update, by 45 times the step length, which adds up to 45 per simulated second
// whatever the step is.
struct Spinner : engine::Component {
    void fixedUpdate() override {
        object().transform().rotate({0.0f, 45.0f * engine::Clock::kFixedDeltaTime, 0.0f});
    }
};

struct Track {
    engine::Log log;
    engine::MemoryPreferenceStore prefs;
    engine::Runtime runtime{makeScenes(), prefs, log};

    Track() { runtime.loadSceneNow("Track"); }
    engine::Scene& scene() { return runtime.activeScene(); }

    static engine::SceneRegistry makeScenes() {
        engine::SceneRegistry scenes;
        scenes.add("Track", [](engine::Scene& s) { build(s); });
        return scenes;
    }
    // Fills the scene when it is loaded. `statics` runs on from the tiles into the props, so the
    // total stays at 200: 16 tiles, then 184 props.
    static void build(engine::Scene& s) {
        int statics = 0;
        // Tile centres fall at -75, -25, 25 and 75 on both axes, so the ground spans -100 to 100.
        // A box 1 high centred at -0.5 puts the surface at y = 0.
        for (int i = 0; i < 4; ++i) {  // ground: 16 tiles of 50 m
            for (int j = 0; j < 4; ++j, ++statics) {
                engine::SceneObject& o = s.create("Ground");
                o.transform().setPosition({(static_cast<float>(i) - 1.5f) * 50.0f, -0.5f,
                                           (static_cast<float>(j) - 1.5f) * 50.0f});
                o.add<engine::BoxCollider>().size = {50.0f, 1.0f, 50.0f};
            }
        }
        for (int k = 0; statics < 200; ++k, ++statics) {  // props scattered off the car's circle
            engine::SceneObject& o = s.create("Prop");
            const float a = static_cast<float>(k) * 0.37f;
            // The radius cycles through 40, 46 and so on up to 76, which keeps the props outside
            // the hurdle ring of radius 25 and on the ground.
            const float r = 40.0f + static_cast<float>(k % 7) * 6.0f;
            o.transform().setPosition({r * std::cos(a), 1.0f, r * std::sin(a)});
            o.add<engine::BoxCollider>().size = {1.0f, 2.0f, 1.0f};
        }
        // 50 steps of 0.1257 radians make 6.285, about one full circle, so the hurdles stand
        // evenly around the ring, roughly 3.1 apart. At height 0.6 their lower edge hangs 0.1
        // above the ground, so they turn without rubbing on it.
        for (int k = 0; k < 50; ++k) {
            engine::SceneObject& o = s.create("Hurdle");
            const float a = static_cast<float>(k) * 0.1257f;
            o.transform().setPosition({25.0f * std::cos(a), 0.6f, 25.0f * std::sin(a)});
            o.add<engine::BoxCollider>().size = {3.0f, 1.0f, 0.3f};
            // Kinematic bodies are moved by their transform and not by forces, so the car cannot
            // push a hurdle out of the ring.
            o.add<engine::RigidBody>().setKinematic(true);
            o.add<Spinner>();
        }
        engine::SceneObject& car = s.create("Car");
        car.transform().setPosition({0.0f, 0.6f, 0.0f});
        car.add<engine::RigidBody>().setMass(1200.0f);
        auto& shell = car.add<engine::BoxCollider>();
        shell.size = {1.8f, 0.5f, 4.0f};
        // The shell reaches from 0.5 to 1.0 above the car's origin, which leaves room for the
        // wheels below it.
        shell.center = {0.0f, 0.75f, 0.0f};
        auto& controller = car.add<engine::CarController>();
        // Throttle and steering are set once and held, so the car keeps turning without any driver
        // component.
        controller.setThrottle(0.4f);
        controller.setSteer(0.5f);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Track track;
    engine::Scene& scene = track.scene();
    auto& world = scene.system<engine::PhysicsWorld>();
    track.runtime.run(60);  // everyone started, the car settled on its wheels
    for (auto _ : state) {
        // The step is driven by hand and not through a runtime frame, so only the hooks and the
        // simulation are timed. The hooks come first, so the step works with the hurdles' new
        // rotations and the car's current input.
        scene.fixedUpdate();
        world.step(engine::Clock::kFixedDeltaTime);
    }
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsStep);

}  // namespace

BENCHMARK_MAIN();
