#include "app/Game.h"

#include <memory>
#include <ostream>

#include "platform/core/DataDirectory.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "scenes/SceneCatalog.h"

namespace app {
namespace {

constexpr int kDefaultHeadlessFrames = 600;  // ten seconds of game at 60 frames a second

game::FrontEnd frontEndOf(Flow flow) {
    return flow == Flow::Main ? game::FrontEnd::Main : game::FrontEnd::Garage;
}

}  // namespace

int run(const Options& options, std::ostream& out) {
    engine::Log log;
    if (options.verbose) log.addSink(std::make_shared<engine::StderrSink>());

    const auto dataDir = engine::dataDirectory(options.dataDir);
    std::unique_ptr<engine::PreferenceStore> prefs;
    if (engine::ensureDirectory(dataDir, log)) {
        log.addSink(std::make_shared<engine::FileSink>(dataDir / "skyway.log"));
        prefs = std::make_unique<engine::SqlitePreferenceStore>(
            dataDir / engine::kPreferenceFileName, log);
    } else {
        log.error("Progress will not be kept: no data directory at " + dataDir.string());
        prefs = std::make_unique<engine::MemoryPreferenceStore>();
    }

    const game::FrontEnd frontEnd = frontEndOf(options.flow);
    engine::Runtime runtime(game::scenesOf(frontEnd), *prefs, log);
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
