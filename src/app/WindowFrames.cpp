// What both window backends do with a drawn frame: its time in the samples, the quality and 3D
// scale that follow it, the first frame's moment, and the figures of the run.
#include <algorithm>
#include <chrono>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "app/WindowedGame.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/GlRenderer.h"

namespace app {
namespace {

// 0 where the system keeps no such file (the browser).
long procStatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        // Matching at position 0 with the colon included accepts only the whole field name at the
        // start of a line. The stream extraction below skips the padding and stops before the
        // unit.
        if (line.rfind(prefix, 0) == 0) {
            std::istringstream in(line.substr(prefix.size()));
            long kb = 0;
            in >> kb;
            return kb;
        }
    }
    return 0;
}

}  // namespace

// quality_ is ready before the body runs, because the renderer is built with its tier.
// attachPlatform comes last: it uses the members set above and starts the frame clock, so the time
// spent building the renderer is not charged to the first frame.
WindowedGame::WindowedGame(engine::Runtime& runtime, const WindowSettings& settings,
                           engine::Log& log, PlatformPtr platform)
    : runtime_(runtime),
      settings_(settings),
      log_(log),
      platform_(std::move(platform)),
      quality_(runtime.prefs(), log, settings.quality, settings.measureQuality) {
    // The last option is the time allowed for a frame, about 16.7 ms at 60 fps. The max keeps an
    // fps of 0 from dividing by zero and gives a full second instead.
    renderer_ = std::make_unique<engine::GlRenderer>(engine::GlRenderer::Options{
        settings.renderScale, settings.assetDirectory, quality_.current(),
        settings.dynamicResolution, 1.0 / std::max(settings.fps, 1)});
    applyQuality(quality_.current());
    frameSeconds_.reserve(kMaxFrameSamples);
    attachPlatform();
}

std::unique_ptr<WindowedGame> WindowedGame::start(engine::Runtime& runtime,
                                                  const WindowSettings& settings, engine::Log& log,
                                                  PlatformPtr platform) {
    try {
        // The constructor is private, so make_unique cannot reach it. If it throws, the platform
        // it was given is destroyed during unwinding, and the caller sees only a null result.
        return std::unique_ptr<WindowedGame>(
            new WindowedGame(runtime, settings, log, std::move(platform)));
    } catch (const std::exception& e) {
        log.error(std::string("Cannot start the renderer: ") + e.what());
        return nullptr;
    }
}

// Particle detail is held apart from the renderer, so it is written even when the renderer already
// has this tier.
void WindowedGame::applyQuality(engine::RenderQuality quality) {
    if (renderer_->quality() != quality) renderer_->setQuality(quality);
    engine::ParticleDetail::of(runtime_).quality = quality;
}

bool WindowedGame::tookFrame(double busy) {
    // At 65536 samples the older half goes in one erase, which bounds the memory and makes the
    // shift rare. This relies on the samples staying in time order.
    if (frameSeconds_.size() == kMaxFrameSamples)
        frameSeconds_.erase(frameSeconds_.begin(), frameSeconds_.begin() + kMaxFrameSamples / 2);
    frameSeconds_.push_back(static_cast<float>(busy));
    // The first launch measures the machine at one fixed scale.
    if (!quality_.measuring()) renderer_->frameTook(busy);
    // Runs after the measuring check above, so the frame that completes the measurement does not
    // feed the dynamic scale; the next one does.
    applyQuality(quality_.afterFrame(busy));
    if (firstFrame_) return false;
    firstFrame_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - settings_.launched)
            .count();
    log_.debug("First frame on screen " + std::to_string(*firstFrame_) + " s after launch");
    return true;
}

FrameStats WindowedGame::stats() const {
    FrameStats s;
    s.frames = static_cast<int>(frameSeconds_.size());
    if (!frameSeconds_.empty()) {
        // nth_element reorders its input, so it works on a copy and the recorded samples keep
        // their order. For an even count this takes the upper middle: of 4 samples, the third
        // smallest.
        std::vector<float> sorted = frameSeconds_;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2),
                         sorted.end());
        s.medianFrameSeconds = sorted[sorted.size() / 2];
    }
    s.firstFrameSeconds = firstFrame_.value_or(0.0);
    s.residentKb = procStatusKb("VmRSS");
    s.peakResidentKb = procStatusKb("VmHWM");
    s.quality = renderer_->quality();
    // With no frame presented, the mean keeps its default of 1.0 rather than dividing by zero.
    if (scaledFrames_ > 0) s.meanRenderScale = scaleSum_ / static_cast<double>(scaledFrames_);
    return s;
}

}  // namespace app
