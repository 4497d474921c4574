#include "app/Game.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/MainAdsManager.h"
#include "app/AppStateReporter.h"
#include "app/AssetLocation.h"
#include "app/GameFrame.h"
#include "app/LevelChoice.h"
#include "app/WindowedGame.h"
#include "app/drive/CarDriver.h"
#include "app/report/PlayReporter.h"
#include "app/report/ReportLines.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "platform/ads/ConsentController.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/ads/SecondNetworkHouseAds.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/assets/DataAssetLoader.h"
#include "platform/assets/TextFile.h"
#include "platform/core/DataDirectory.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/links/ExternalLinks.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SavedPreferences.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/ComponentTypes.h"
#include "scenes/SaveNotice.h"
#include "scenes/SceneCatalog.h"
#include "store/GraphicsQuality.h"
#include "store/Keys.h"

namespace app {
namespace {

constexpr int kDefaultHeadlessFrames = 600;  // ten seconds of game at 60 frames a second

game::FrontEnd frontEndOf(Flow flow) {
    return flow == Flow::Main ? game::FrontEnd::Main : game::FrontEnd::Garage;
}

std::string_view firstSceneOf(const Options& options) {
    return options.scene ? std::string_view(*options.scene)
                         : game::firstSceneOf(frontEndOf(options.flow));
}

constexpr int kMaxLevelFrames = 60 * 60 * 10;  // ten minutes of play

constexpr int kDefaultScreenshotFrames = 90;
// Another copy of the game already runs on the data folder.
constexpr int kAlreadyRunningExitCode = 3;

// One level of either front-end, from its start to its result. A screenshot run goes on for its
// frames whatever happens, so it can show the result panel too.
int playLevel(const Options& options, engine::Runtime& runtime, GameFrame& frame,
              const report::PlayReporter& reporter, WindowedGame* window, std::ostream& out) {
    const game::FrontEnd frontEnd = frontEndOf(options.flow);
    chooseLevel(frontEnd, runtime.prefs(), *options.mode, options.level.value_or(1));
    if (!runtime.loadSceneNow(levelSceneOf(frontEnd))) return 1;
    drive::CarDriver driver;
    if (options.autopilot) driver.autopilotFromNowOn();
    frame.setDriver(&driver);
    const bool shot = window && options.screenshot;
    const int frames = options.frames.value_or(shot ? kDefaultScreenshotFrames : kMaxLevelFrames);
    runFrames(frame, frames, [&] { return !shot && reporter.resultTold(); });
    frame.setDriver(nullptr);
    if (shot) return window->screenshot(*options.screenshot) ? 0 : 1;
    if (!reporter.resultTold()) {
        out << report::noResultLine(runtime.clock().realtimeSinceStartup());
        return 1;
    }
    return 0;
}

// The script's leading `set pref` lines land after the menu's choices, so a script can still
// change what the scene starts on; the rest runs once the first scene is in.
int playScript(const Options& options, engine::Runtime& runtime, script::ScriptRunner& runner,
               WindowedGame* window, std::ostream& out) {
    const game::FrontEnd frontEnd = frontEndOf(options.flow);
    if (options.mode)
        chooseLevel(frontEnd, runtime.prefs(), *options.mode, options.level.value_or(1));
    runner.runLeadingPrefs();
    const std::string_view first = options.mode ? levelSceneOf(frontEnd) : firstSceneOf(options);
    if (!runtime.loadSceneNow(first)) {
        if (options.mode || options.scene) {
            out << "scene \"" << first << "\" could not be loaded\n";
            return 1;
        }
        out << "scene \"" << first << "\" is not built yet; running an empty scene\n";
    }
    runner.setWindow(window);
    const bool held = runner.run();
    if (window && options.screenshot && !window->screenshot(*options.screenshot)) return 1;
    return held ? 0 : 1;
}

void printStats(const WindowedGame& window, std::ostream& out) {
    const FrameStats s = window.stats();
    const double fps = s.medianFrameSeconds > 0.0 ? 1.0 / s.medianFrameSeconds : 0.0;
    out << "stats: " << s.frames << " frames, median frame " << s.medianFrameSeconds * 1000.0
        << " ms (" << fps << " fps), first frame " << s.firstFrameSeconds
        << " s after launch, VmRSS " << s.residentKb << " kB, VmHWM " << s.peakResidentKb
        << " kB, quality " << engine::nameOf(s.quality) << ", 3D scale " << s.meanRenderScale
        << " (mean)\n";
}

// How the shipped ad networks behave: the "houseAds" object of ads.json. Missing values keep
// the defaults; the identifiers in the same file are read by the ad service itself.
struct HouseAdsConfig {
    engine::HouseAdsOptions sdk;
    engine::SecondNetworkHouseAdsOptions network;
};

HouseAdsConfig readHouseAdsConfig(const std::filesystem::path& file, std::uint32_t seed) {
    HouseAdsConfig config;
    config.sdk.seed = seed;
    config.network.seed = seed + 1;
    const engine::TextFile read = engine::readTextFile(file);
    if (!read.text) return config;
    const auto doc = nlohmann::json::parse(*read.text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("houseAds")) return config;
    const auto& house = doc["houseAds"];
    const auto number = [&house](const char* key, double fallback) {
        return house.contains(key) && house[key].is_number() ? house[key].get<double>() : fallback;
    };
    config.sdk.fillRate = std::clamp(number("fillRate", config.sdk.fillRate), 0.0, 1.0);
    config.sdk.loadLatency = std::max(0.0, number("loadLatency", config.sdk.loadLatency));
    config.sdk.rewardedLength = std::max(0.0, number("rewardedLength", config.sdk.rewardedLength));
    config.network.fillRate =
        std::clamp(number("secondNetworkFillRate", config.network.fillRate), 0.0, 1.0);
    config.network.loadLatencyFrames = static_cast<int>(
        std::max(0.0, number("secondNetworkLoadLatencyFrames", config.network.loadLatencyFrames)));
    return config;
}

// The ad networks and the consent controller the ad service finds when "Splash" creates it.
void addAdServices(engine::Runtime& runtime, const std::filesystem::path& assetDir,
                   const std::optional<std::filesystem::path>& dataDir, std::uint32_t seed) {
    const HouseAdsConfig config = readHouseAdsConfig(assetDir / "ads.json", seed);
    runtime.addService(std::make_unique<engine::HouseAdsSdk>(runtime.mainThread(), config.sdk));
    runtime.addService(
        std::make_unique<engine::SecondNetworkHouseAds>(runtime.mainThread(), config.network));
    // Without a data directory the answer lasts for this run only.
    runtime.addService(std::make_unique<engine::LocalConsentController>(
        runtime.mainThread(), runtime.log(),
        dataDir ? *dataDir / engine::kConsentFileName : std::filesystem::path()));
}

}  // namespace

int run(const Options& options, std::ostream& out) {
    const auto launched = std::chrono::steady_clock::now();
    std::optional<std::string> scriptText;
    if (options.script) {
        engine::TextFile read = engine::readTextFile(*options.script, script::kMaxScriptBytes);
        if (!read.text) {
            out << "cannot read the script " << options.script->string() << ": " << read.error
                << '\n';
            return 2;
        }
        scriptText = std::move(read.text);
    }

    engine::Log log;
    if (options.verbose) log.addSink(std::make_shared<engine::StderrSink>());
    // From the first line, so a script can ask about start-up too (a store moved aside).
    const auto scriptLog = std::make_shared<engine::CaptureSink>();
    if (scriptText) log.addSink(scriptLog);

    const auto dataDir = engine::dataDirectory(options.dataDir);
    std::unique_ptr<engine::PreferenceStore> prefs;
    std::optional<engine::DataDirectoryLock> dataLock;
    std::string unsaved;  // why progress cannot be saved this run, for the player
    const bool haveDataDir = engine::ensureDirectory(dataDir, log);
    if (haveDataDir) {
        // Two copies on one folder would overwrite each other's cash: the second one stops.
        dataLock.emplace(dataDir);
        if (dataLock->state() == engine::DataDirectoryLock::State::HeldByAnother) {
            std::cerr << "skyway: the game is already running with the data folder "
                      << dataDir.string()
                      << "; close it first, or give this copy another folder with --data-dir\n";
            return kAlreadyRunningExitCode;
        }
        log.addSink(std::make_shared<engine::FileSink>(dataDir / "skyway.log"));
        engine::SavedPreferences saved = engine::openSavedPreferences(dataDir, log);
        unsaved = std::move(saved.unsavedReason);
        prefs = std::move(saved.store);
    } else {
        unsaved = dataDir.string() + " cannot be used as the data folder";
        log.error("Progress will not be kept: no data directory at " + dataDir.string());
        prefs = std::make_unique<engine::MemoryPreferenceStore>();
    }
    if (!unsaved.empty()) {
        std::cerr << "skyway: progress cannot be saved: " << unsaved
                  << "; playing on without saving\n";
    }

    const game::FrontEnd frontEnd = frontEndOf(options.flow);
    engine::Runtime runtime(game::scenesOf(frontEnd), *prefs, log);
    if (!unsaved.empty()) game::showSaveNotice(runtime, unsaved);
    const std::uint32_t seed = options.seed.value_or(std::random_device{}());
    runtime.random().seed(seed);
    const std::filesystem::path assetDir = options.assetDir.value_or(defaultAssetDirectory());
    runtime.assets().setDirectory(assetDir);
    addAdServices(runtime, assetDir, haveDataDir ? std::optional(dataDir) : std::nullopt, seed);
    // The analytics file lives beside the store; without a data directory events stay in memory.
    runtime.addService(std::make_unique<engine::LocalAnalytics>(
        runtime.mainThread(), log,
        haveDataDir ? std::optional(dataDir / engine::kAnalyticsFileName) : std::nullopt));
    engine::ComponentRegistry types;
    game::registerComponentTypes(types);
    const engine::DataAssetLoader loader(assetDir, types, log);
    runtime.assets().addLoader([&loader](std::string_view path) {
        return std::optional<std::shared_ptr<const engine::Template>>(loader.load(path));
    });
    // A window when asked for and a display is there; otherwise the same game headless.
    std::unique_ptr<WindowedGame> window;
    if (!options.headless) {
        WindowSettings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.fullscreen = options.fullscreen;
        settings.fps = options.fps;
        settings.renderScale = options.renderScale;
        settings.assetDirectory = assetDir;
        // Screenshot runs are silent: they are for pictures, often on machines without sound.
        settings.audio = !options.screenshot;
        settings.quality = options.quality;
        // A run for figures (--stats) plays as a player's would, screenshot or not.
        settings.measureQuality = !options.screenshot || options.stats;
        settings.dynamicResolution = !options.screenshot || options.stats;
        settings.launched = launched;
        window = WindowedGame::open(runtime, settings, log);
        if (!window && options.screenshot) {
            out << "no display: cannot take a screenshot\n";
            return 1;
        }
        if (window) window->onFocusChanged = appStateReporter(runtime);
    }
    // Without a window nothing is drawn or measured; effects still send what the quality asks.
    if (!window) {
        engine::ParticleDetail::of(runtime).quality = options.quality.value_or(
            game::storedGraphicsQuality(*prefs).value_or(engine::RenderQuality::Medium));
    }
    // Links open only from the shipped list, and only for a person at a window: headless,
    // scripted and screenshot runs just log them.
    const bool linksOnlyLogged = !window || scriptText || options.screenshot;
    runtime.addService(std::make_unique<engine::ExternalLinks>(
        engine::ExternalLinks::readList(assetDir / "links.json", log), log, linksOnlyLogged));
    const auto finish = [&](int code) {
        if (window && options.stats) printStats(*window, out);
        return code;
    };
    // Every run that plays tells what happens; the menu-only run below keeps quiet.
    const report::PlayReporter* reporter = nullptr;
    if (scriptText || options.mode)
        reporter = &runtime.addService(report::makeReporter(frontEnd, out));
    if (scriptText) {
        script::ScriptRunner runner(runtime, out, script::parseScript(*scriptText), scriptLog);
        return finish(playScript(options, runtime, runner, window.get(), out));
    }
    // Screenshot runs keep to fixed 1/60 s frames, so their pictures repeat.
    GameFrame frame(runtime);
    frame.setWindow(window.get(), !options.screenshot);
    if (options.mode)
        return finish(playLevel(options, runtime, frame, *reporter, window.get(), out));

    const std::string_view first = firstSceneOf(options);
    if (!runtime.loadSceneNow(first)) {
        if (options.scene) {
            out << "scene \"" << first << "\" could not be loaded\n";
            return finish(1);
        }
        out << "scene \"" << first << "\" is not built yet; running an empty scene\n";
    }
    if (window) {
        const std::optional<int> frames =
            options.screenshot ? options.frames.value_or(kDefaultScreenshotFrames) : options.frames;
        runFrames(frame, frames);
        if (options.screenshot && !window->screenshot(*options.screenshot)) return finish(1);
    } else {
        if (!options.headless) out << "no display: running headless\n";
        runFrames(frame, options.frames.value_or(kDefaultHeadlessFrames));
    }
    out << "ran " << runtime.clock().frameCount() << " frames, " << runtime.clock().time()
        << " s of game time, flow " << flowName(options.flow) << ", data in " << dataDir.string()
        << "\n";
    return finish(0);
}

}  // namespace app
