// The game on a browser page's canvas: a WebGL 2 context, the page's events through WebInput,
// Web Audio, and one frame per animation frame. The game's loops stay as they are on the
// desktop: each drawn frame awaits the browser's next animation frame (Asyncify), so the page
// keeps running between frames, and a hidden tab, which gets no animation frames, holds the game
// where it is, as a window in the background does.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>

#include "app/WindowedGame.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WebAudio.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/WebInput.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/GlRenderer.h"

namespace app {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMaxFrameDelta = 0.1;  // after a stall the game slows rather than jumps
// A play script runs its frames as fast as they come, as it does headless; the page is drawn
// and the browser given a turn this often meanwhile (a software-rendered frame costs more than
// many game frames).
constexpr double kScriptPresentSeconds = 0.5;
// Between animation frames of a browser that keeps 60 Hz there are 16.7 ms; past this it does
// not.
constexpr double kBehindDisplaySeconds = 0.025;

double nowSeconds() {
    return emscripten_get_now() / 1000.0;
}

// Written without arrows or strict comparisons, which clang-format would split.
EM_ASYNC_JS(void, nextAnimationFrame, (),
            { await new Promise(function(resolve) { requestAnimationFrame(resolve); }); });

// The canvas fills the page; its pixels follow the CSS size times the screen's density (capped
// at 2: a phone's 3x costs more fill than it shows).
EM_JS(void, fitCanvas, (int* cssSize, int* pixelSize), {
    const canvas = Module.canvas;
    const ratio = Math.min(window.devicePixelRatio || 1, 2);
    const width = Math.max(1, canvas.clientWidth);
    const height = Math.max(1, canvas.clientHeight);
    const pixelsX = Math.round(width * ratio);
    const pixelsY = Math.round(height * ratio);
    if (canvas.width != pixelsX || canvas.height != pixelsY) {
        canvas.width = pixelsX;
        canvas.height = pixelsY;
    }
    HEAP32[(cssSize >> 2) + 0] = width;
    HEAP32[(cssSize >> 2) + 1] = height;
    HEAP32[(pixelSize >> 2) + 0] = pixelsX;
    HEAP32[(pixelSize >> 2) + 1] = pixelsY;
});

EM_JS(int, pageVisible, (), { return document.hidden ? 0 : 1; });

// A hidden tab gets no animation frames, so the game loop cannot see the tab go: the page's
// own event tells it, while the loop waits.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent*, void* game) {
    static_cast<WindowedGame*>(game)->pumpEvents();
    return EM_FALSE;
}

EM_JS(void, markFirstFrame, (double seconds), {
    Module.skywayFirstFrame = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame(seconds);
});

}  // namespace

struct WindowedGame::Platform {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<engine::WebInput> input;
    glm::ivec2 cssSize{1, 1};
    glm::ivec2 pixelSize{1, 1};
    double lastPresent = 0.0;
    ~Platform() {
        input.reset();
        if (context) emscripten_webgl_destroy_context(context);
    }
};

void WindowedGame::ClosePlatform::operator()(Platform* platform) const {
    delete platform;
}

std::unique_ptr<WindowedGame> WindowedGame::open(engine::Runtime& runtime,
                                                 const WindowSettings& settings, engine::Log& log) {
    PlatformPtr platform(new Platform);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.alpha = EM_FALSE;
    // Kept after each frame, so the page can be captured between frames.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    platform->context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (platform->context <= 0) {
        log.error("Cannot start WebGL 2 on this page");
        return nullptr;
    }
    emscripten_webgl_make_context_current(platform->context);
    return start(runtime, settings, log, std::move(platform));
}

void WindowedGame::attachPlatform() {
    platform_->input = std::make_unique<engine::WebInput>(runtime_, kCanvas);
    emscripten_set_visibilitychange_callback(this, true, onVisibilityChange);
    if (settings_.audio) {
        auto& audio = runtime_.addService(
            std::make_unique<engine::WebAudio>(settings_.assetDirectory / "sounds", log_));
        audio.open();
    }
    frameStart_ = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
}

WindowedGame::~WindowedGame() {
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
}

glm::ivec2 WindowedGame::drawableSize() const {
    return platform_->pixelSize;
}

bool WindowedGame::pumpEvents() {
    fitCanvas(&platform_->cssSize.x, &platform_->pixelSize.x);
    const bool focused = pageVisible() != 0;
    if (focused != focused_) {
        focused_ = focused;
        if (!focused) platform_->input->focusLost();
        engine::AudioMixer::of(runtime_).setFocusPaused(!focused);
        if (onFocusChanged) onFocusChanged(focused);
    }
    platform_->input->beginFrame(glm::vec2(platform_->cssSize));
    return !closed_;
}

void WindowedGame::present(bool paced) {
    const glm::ivec2 size = drawableSize();
    scaleSum_ += renderer_->renderScale();
    ++scaledFrames_;
    renderer_->draw(runtime_, size);
    // WebGL hands the drawing to the browser's GPU process, so the frame's own time misses it.
    // When the browser falls well behind its display rate, the time between animation frames
    // is the true cost, and that is what the quality and the 3D scale must follow.
    const double now = nowSeconds();
    double busy = now - static_cast<double>(frameStart_) / 1e6;  // frameStart_: microseconds
    const double interval = now - platform_->lastPresent;
    if (paced && platform_->lastPresent > 0.0 && interval > kBehindDisplaySeconds)
        busy = std::max(busy, interval);
    if (tookFrame(busy)) markFirstFrame(*firstFrame_);
    platform_->lastPresent = nowSeconds();
    nextAnimationFrame();
}

bool WindowedGame::step(bool paced) {
    if (!pumpEvents()) return false;
    const double now = nowSeconds();
    double delta = engine::Runtime::kDefaultFrameTime;
    if (paced) delta = std::min(kMaxFrameDelta, now - static_cast<double>(frameStart_) / 1e6);
    frameStart_ = static_cast<std::uint64_t>(now * 1e6);
    runtime_.frame(delta);
    platform_->input->endFrame();
    // A play script's frames run as fast as they can; the page still shows one now and then.
    if (paced || nowSeconds() - platform_->lastPresent >= kScriptPresentSeconds) present(paced);
    return !runtime_.quitRequested();
}

bool WindowedGame::screenshot(const std::filesystem::path& file) {
    const glm::ivec2 size = drawableSize();
    renderer_->draw(runtime_, size);
    const bool ok = renderer_->savePng(file, size);
    if (!ok) log_.error("Cannot write the screenshot " + file.string());
    return ok;
}

}  // namespace app
