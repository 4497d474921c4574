// The gameplay scene: loading "GamePlay" with a career level, and one full frame of play
// (physics step, car, hurdles, every component) while the autopilot drives; the same frame in
// a race, with five rival cars on the road, and with the level's ghost on the track.
#include <benchmark/benchmark.h>

#include "gameplay/AssetPaths.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/ghost/GhostCodec.h"
#include "gameplay/ghost/GhostRun.h"
#include "gameplay/race/RaceStandings.h"
#include "menu/MenuManager.h"
#include "platform/assets/DataAssetLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/vehicle/Autopilot.h"
#include "scenes/ComponentTypes.h"
#include "scenes/GamePlayScene.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace {

struct Game {
    engine::Log log;
    engine::MemoryPreferenceStore prefs;
    engine::ComponentRegistry types;
    engine::DataAssetLoader loader{SKYWAY_SOURCE_DIR "/assets", types, log};
    engine::Runtime runtime{scenes(), prefs, log};

    explicit Game(int level, int gameMode = game::mode::Career) {
        game::registerComponentTypes(types);
        runtime.assets().addLoader([this](std::string_view path) {
            return std::optional<std::shared_ptr<const engine::Template>>(loader.load(path));
        });
        game::MenuManager::singleModeIntValue = gameMode;
        prefs.setInt(game::currentLevelKey(gameMode), level - 1);
    }
    static engine::SceneRegistry scenes() {
        engine::SceneRegistry s;
        s.add("GamePlay", game::buildGamePlayScene);
        return s;
    }
};

void BM_LoadGamePlayWithCareerLevel20(benchmark::State& state) {
    Game game(20);
    game.runtime.loadSceneNow("GamePlay");  // the first load reads the files; later ones reuse them
    game.runtime.frame();
    for (auto _ : state) {
        game.runtime.loadSceneNow("GamePlay");
        game.runtime.frame();  // the manager starts: car, level, camera, music
    }
}
BENCHMARK(BM_LoadGamePlayWithCareerLevel20)->Unit(benchmark::kMillisecond);

void BM_GameplayFrameOfCareerLevel20(benchmark::State& state) {
    Game game(20);
    game.runtime.loadSceneNow("GamePlay");
    game.runtime.run(2);
    game::GameManager* gm = game::GameManager::instance;
    const auto level = std::dynamic_pointer_cast<const engine::DataTemplate>(
        game.runtime.assets().load(*game::levelAssetPath(game::mode::Career, 20)));
    if (!gm || !gm->playerCarfff || !level) {
        state.SkipWithError("the level did not start");
        return;
    }
    engine::SceneObject& car = *gm->playerCarfff;
    auto& autopilot = car.add<engine::Autopilot>();
    const auto restart = [&] {
        // Back to the start before the finish: the level stays whole for every timed frame.
        car.transform().setPositionAndRotation(level->startPose()->position,
                                               level->startPose()->rotation);
        autopilot.setRoute(level->route());
        if (game::PlayerCar* rules = game::PlayerCar::instance)
            static_cast<engine::Component&>(*rules).cancelInvoke();
        game.runtime.clock().setTimeScale(1.0f);
    };
    restart();
    game.runtime.run(60);
    int frames = 0;
    for (auto _ : state) {
        game.runtime.frame(engine::Clock::kFixedDeltaTime);
        // A crash or the finish would end the level: start the run again before it does.
        game::PlayerCar* rules = game::PlayerCar::instance;
        const bool ending =
            rules && (static_cast<const engine::Component&>(*rules).isInvoking("failbooldelay") ||
                      static_cast<const engine::Component&>(*rules).isInvoking("winbooldelay"));
        if (++frames % 1500 == 0 || ending) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::to_string(game.runtime.activeScene().objectCount()) + " objects" +
                   (gm->playerCarfff ? "" : ", the level ended early"));
}
BENCHMARK(BM_GameplayFrameOfCareerLevel20)->Unit(benchmark::kMicrosecond);

// Race 10: the player on the autopilot among five rivals, each a car with its driver. The race
// is started again well before the first rival could finish.
void BM_GameplayFrameOfRaceLevel10(benchmark::State& state) {
    Game game(10, game::mode::AiRace);
    const auto level = std::dynamic_pointer_cast<const engine::DataTemplate>(
        game.runtime.assets().load(*game::levelAssetPath(game::mode::AiRace, 10)));
    std::size_t rivals = 0;
    const auto restart = [&] {
        game.runtime.loadSceneNow("GamePlay");
        game.runtime.run(2);
        game::GameManager* gm = game::GameManager::instance;
        if (!gm || !gm->playerCarfff || !gm->raceStandings || !level) return false;
        gm->playerCarfff->add<engine::Autopilot>().setRoute(level->route());
        rivals = gm->raceStandings->entries().size() - 1;
        game.runtime.run(60);
        return true;
    };
    if (!restart()) {
        state.SkipWithError("the race did not start");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        game.runtime.frame(engine::Clock::kFixedDeltaTime);
        if (++frames % 1200 == 0) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::to_string(rivals) + " rivals, " +
                   std::to_string(game.runtime.activeScene().objectCount()) + " objects");
}
BENCHMARK(BM_GameplayFrameOfRaceLevel10)->Unit(benchmark::kMicrosecond);

// Career level 2 won once by the autopilot, then its frames of play with that run driving as
// the ghost beside the car (argument 1) or without it (0, the ghost put away); the counters
// give the size of the stored ghost.
void BM_GameplayFrameWithTheLevelsGhost(benchmark::State& state) {
    Game game(2);
    const auto level = std::dynamic_pointer_cast<const engine::DataTemplate>(
        game.runtime.assets().load(*game::levelAssetPath(game::mode::Career, 2)));
    const auto play = [&]() -> game::GhostRun* {
        game.runtime.loadSceneNow("GamePlay");
        game.runtime.run(1);
        game::GameManager* gm = game::GameManager::instance;
        if (!gm || !gm->playerCarfff || !level) return nullptr;
        gm->playerCarfff->add<engine::Autopilot>().setRoute(level->route());
        return &game::GhostRun::of(gm->object());
    };
    game::GhostRun* run = play();
    for (int i = 0; run && run->running() && i < 60 * 120; ++i)
        game.runtime.frame();
    const std::string text = game.prefs.getString(game::mainFlowGhostKey(game::mode::Career, 2));
    const auto best = game::ghostFromText(text);
    if (!best || !play()) {
        state.SkipWithError("no ghost was kept");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        game.runtime.frame(engine::Clock::kFixedDeltaTime);
        // Well before the finish: the ghost drives for every timed frame.
        if (++frames % 1200 == 0) {
            state.PauseTiming();
            play();
            state.ResumeTiming();
        }
    }
    state.counters["ghost_text_bytes"] = static_cast<double>(text.size());
    state.counters["ghost_text_bytes_per_minute"] =
        static_cast<double>(text.size()) / static_cast<double>(best->runTime) * 60.0;
}
BENCHMARK(BM_GameplayFrameWithTheLevelsGhost)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
