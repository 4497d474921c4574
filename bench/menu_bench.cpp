// The menu scene: loading "MainMenu" from "GamePlay" (the home button), and one menu frame.
#include <benchmark/benchmark.h>

#include "menu/MenuManager.h"
#include "platform/assets/DataAssetLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "scenes/ComponentTypes.h"
#include "scenes/SceneCatalog.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace {

struct Game {
    engine::Log log;
    engine::MemoryPreferenceStore prefs;
    engine::ComponentRegistry types;
    engine::DataAssetLoader loader{SKYWAY_SOURCE_DIR "/assets", types, log};
    engine::Runtime runtime{game::scenesOf(game::FrontEnd::Main), prefs, log};

    Game() {
        game::registerComponentTypes(types);
        // The callback captures `this` and reads `loader` on each request, so the Game has to stay
        // at one address while its runtime is in use. The conversion turns a pointer to the
        // concrete template into one to its base; an empty result stays empty.
        runtime.assets().addLoader([this](std::string_view path) {
            return std::optional<std::shared_ptr<const engine::Template>>(loader.load(path));
        });
        // Written before any scene is loaded, so the first menu already finds it.
        prefs.setInt(game::keys::ProfileSetUp, 1);  // a returning player: the menu, not the profile
    }
};

void BM_LoadMainMenuFromGamePlay(benchmark::State& state) {
    Game game;
    game::MenuManager::singleModeIntValue = game::mode::Career;
    game.runtime.loadSceneNow("GamePlay");
    game.runtime.run(2);
    for (auto _ : state) {
        // Going back to the gameplay scene is paused out. What remains timed is the switch away
        // from a live "GamePlay" scene and the first frame of the menu.
        state.PauseTiming();
        // The mode is a static that outlives every scene, so it is set again before each load and
        // does not depend on what the menu left in it.
        game::MenuManager::singleModeIntValue = game::mode::Career;
        game.runtime.loadSceneNow("GamePlay");
        game.runtime.frame();
        state.ResumeTiming();
        game.runtime.loadSceneNow("MainMenu");
        game.runtime.frame();  // the menu starts: locks, grids, texts
    }
}
BENCHMARK(BM_LoadMainMenuFromGamePlay)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
    Game game;
    game.runtime.loadSceneNow("MainMenu");
    // Lets the menu get through its starting frames, so the loop times a settled one.
    game.runtime.run(10);
    for (auto _ : state)
        game.runtime.frame();
    state.SetLabel(std::to_string(game.runtime.activeScene().objectCount()) + " objects");
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
