#include "app/Game.h"

#include <memory>
#include <ostream>
#include "app/HeadlessPlay.h"

#include "platform/analytics/LocalAnalytics.h"
#include "platform/assets/DataAssetLoader.h"
#include "platform/core/DataDirectory.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "scenes/ComponentTypes.h"
#include "scenes/SceneCatalog.h"

namespace app {
namespace {

constexpr int kDefaultHeadlessFrames = 600;  // ten seconds of game at 60 frames a second

game::FrontEnd frontEndOf(Flow flow) {
    return flow == Flow::Main ? game::FrontEnd::Main : game::FrontEnd::Garage;
}

constexpr int kMaxLevelFrames = 60 * 60 * 10;  // ten minutes of play

// One level of one mode, from its start to its result panel.
int playLevel(const Options& options, engine::Runtime& runtime, std::ostream& out) {
    HeadlessPlay::prepare(runtime.prefs(), *options.mode, options.level.value_or(1));
    auto& play = runtime.addService(std::make_unique<HeadlessPlay>(out, options.autopilot));
    if (!runtime.loadSceneNow("GamePlay")) return 1;
    const int frames = options.frames.value_or(kMaxLevelFrames);
    for (int i = 0; i < frames && !play.finished() && !runtime.quitRequested(); ++i)
        runtime.frame();
    if (!play.finished()) {
        out << "no result after " << runtime.clock().realtimeSinceStartup() << " s\n";
        return 1;
    }
    return 0;
}

}  // namespace

int run(const Options& options, std::ostream& out) {
    engine::Log log;
    if (options.verbose) log.addSink(std::make_shared<engine::StderrSink>());

    const auto dataDir = engine::dataDirectory(options.dataDir);
    std::unique_ptr<engine::PreferenceStore> prefs;
    const bool haveDataDir = engine::ensureDirectory(dataDir, log);
    if (haveDataDir) {
        log.addSink(std::make_shared<engine::FileSink>(dataDir / "skyway.log"));
        prefs = std::make_unique<engine::SqlitePreferenceStore>(
            dataDir / engine::kPreferenceFileName, log);
    } else {
        log.error("Progress will not be kept: no data directory at " + dataDir.string());
        prefs = std::make_unique<engine::MemoryPreferenceStore>();
    }

    const game::FrontEnd frontEnd = frontEndOf(options.flow);
    engine::Runtime runtime(game::scenesOf(frontEnd), *prefs, log);
    // The analytics file lives beside the store; without a data directory events stay in memory.
    runtime.addService(std::make_unique<engine::LocalAnalytics>(
        runtime.mainThread(), log,
        haveDataDir ? std::optional(dataDir / engine::kAnalyticsFileName) : std::nullopt));
    engine::ComponentRegistry types;
    game::registerComponentTypes(types);
    const engine::DataAssetLoader loader(options.assetDir.value_or(SKYWAY_DEFAULT_ASSET_DIR), types,
                                         log);
    runtime.assets().addLoader([&loader](std::string_view path) {
        return std::optional<std::shared_ptr<const engine::Template>>(loader.load(path));
    });
    if (options.mode) return playLevel(options, runtime, out);

    const std::string_view first = game::firstSceneOf(frontEnd);
    if (!runtime.loadSceneNow(first)) {
        out << "scene \"" << first << "\" is not built yet; running an empty scene\n";
    }
    if (!options.headless) {
        out << "no window yet: running headless\n";
    }
    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    runtime.run(frames);
    out << "ran " << runtime.clock().frameCount() << " frames, " << runtime.clock().time()
        << " s of game time, flow " << flowName(options.flow) << ", data in " << dataDir.string()
        << "\n";
    return 0;
}

}  // namespace app
