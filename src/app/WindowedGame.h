// The game in a window: the window and GL context, the event pump into input and UI, the
// renderer, frame pacing, full screen and focus. Only made when a display is there. The desktop
// makes it with SDL (WindowedGame.cpp), a browser on its page's canvas (WebWindowedGame.cpp).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/QualityChoice.h"
#include "platform/render/RenderQuality.h"

namespace engine {
class GlRenderer;
class Log;
class Runtime;
}  // namespace engine

namespace app {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    int fps = 60;  // the frame cap of paced runs
    std::optional<float>
        renderScale;  // of the window's pixels for the 3D view; nothing: by quality
    bool audio = true;
    std::optional<engine::RenderQuality> quality;  // --quality
    // Measure the machine on the first launch, and trade the 3D view's sharpness for time
    // while playing (not for screenshots, which must repeat).
    bool measureQuality = true;
    bool dynamicResolution = true;
    std::filesystem::path assetDirectory;
    // When the process started, for the cold-start figure.
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

// What a run measured, for --stats.
struct FrameStats {
    int frames = 0;
    double medianFrameSeconds = 0.0;  // game frame plus drawing, without the pacing wait
    double firstFrameSeconds = 0.0;   // launch to the first frame on screen
    long residentKb = 0;              // VmRSS at the end
    long peakResidentKb = 0;          // VmHWM
    engine::RenderQuality quality = engine::RenderQuality::Medium;  // at the end
    double meanRenderScale = 1.0;  // of the 3D view over the frames
};

class WindowedGame {
public:
    // Nothing when there is no display (SDL video does not start): the caller runs headless.
    static std::unique_ptr<WindowedGame> open(engine::Runtime& runtime,
                                              const WindowSettings& settings, engine::Log& log);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // The window gained (true) or lost (false) focus; audio is paused here already.
    std::function<void(bool focused)> onFocusChanged;

    // Handles what SDL has queued; false once the window was closed.
    bool pumpEvents();
    // Draws the state the last frame left, shows it, and, when paced, waits out the frame.
    void present(bool paced);
    // One whole frame: events, the game's frame (real time when paced), drawing. False when
    // the window was closed or the game quit.
    bool step(bool paced);
    // Draws the current state again and writes it as a PNG.
    bool screenshot(const std::filesystem::path& file);

    FrameStats stats() const;

private:
    struct Platform;  // the window system's side: window, GL context, input
    // Each backend defines Platform and how it closes, so the shared code can hold one.
    struct ClosePlatform {
        void operator()(Platform* platform) const;
    };
    using PlatformPtr = std::unique_ptr<Platform, ClosePlatform>;
    static constexpr std::size_t kMaxFrameSamples = 1 << 16;  // the last eighteen minutes at 60
    WindowedGame(engine::Runtime& runtime, const WindowSettings& settings, engine::Log& log,
                 PlatformPtr platform);
    // The game on a window the backend has opened; nothing, logged, when the renderer fails.
    static std::unique_ptr<WindowedGame> start(engine::Runtime& runtime,
                                               const WindowSettings& settings, engine::Log& log,
                                               PlatformPtr platform);
    // The backend's own part of starting: input, sound, the frame clock.
    void attachPlatform();
    void windowEvent(int event);
    void toggleFullscreen();
    glm::ivec2 drawableSize() const;
    void applyQuality(engine::RenderQuality quality);
    // Takes a drawn frame's busy time; true for the run's first frame.
    bool tookFrame(double busy);

    engine::Runtime& runtime_;
    WindowSettings settings_;
    engine::Log& log_;
    PlatformPtr platform_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    QualityChoice quality_;
    bool closed_ = false;
    bool focused_ = true;
    std::uint64_t frameStart_ = 0;
    std::vector<float> frameSeconds_;
    double scaleSum_ = 0.0;  // of the frames' 3D scales, for the mean
    long scaledFrames_ = 0;
    std::optional<double> firstFrame_;
};

}  // namespace app
