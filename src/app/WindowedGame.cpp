/*
 * Runs the game in an SDL window with an OpenGL 3.3 core context. Opening builds the platform side
 * piece by piece and hands it to the shared start, whose constructor makes the renderer and calls
 * back here to attach input and sound. Each step then pumps events, advances the runtime, ends the
 * input frame and presents. The counter value saved at the start of a step serves twice: for that
 * frame's busy time and for the next step's delta.
 */
#include "app/WindowedGame.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SdlAudio.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/SdlInput.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/RasterizerThreads.h"
#include "platform/ui/CanvasScaler.h"

namespace app {
namespace {

constexpr double kMaxFrameDelta = 0.1;  // after a stall the game slows rather than jumps

}  // namespace

// Teardown runs in reverse of creation: input, context, window, then the subsystems. The null
// checks let a partly opened platform be destroyed too.
struct WindowedGame::Platform {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<engine::SdlInput> input;
    ~Platform() {
        input.reset();  // its pads and sensor close before their subsystems go
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    }
};

void WindowedGame::ClosePlatform::operator()(Platform* platform) const {
    // Platform is a complete type only inside a backend's source, so the delete has to be compiled
    // here.
    delete platform;
}

std::unique_ptr<WindowedGame> WindowedGame::open(engine::Runtime& runtime,
                                                 const WindowSettings& settings, engine::Log& log) {
    // Before the video subsystem, which may load the GL driver.
    engine::gl::preferRasterizerThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log.debug(std::string("No display: ") + SDL_GetError());
        return nullptr;
    }
    // Made only once video has started, because its destructor shuts that subsystem down. From
    // here on, each early return releases whatever has been created so far.
    PlatformPtr sdl(new Platform);
    // SDL falls back to drivers that show nothing; without a screen to show on, run headless
    // (unless someone asked for such a driver on purpose).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        log.debug("No display: only the " + driver + " video driver is there");
        return nullptr;
    }
    // Pads and tilt are extras: the game runs without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0)
        log.debug(std::string("No game controllers: ") + SDL_GetError());
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed, the drawable can have more pixels than the window has units: 1280x720
    // may be 2560x1440 on a 2x display. Drawing therefore uses drawableSize, while input uses the
    // window size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl->window = SDL_CreateWindow("Skyway Stunts", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags);
    if (!sdl->window) {
        log.error(std::string("Cannot open the game window: ") + SDL_GetError());
        return nullptr;
    }
    sdl->context = SDL_GL_CreateContext(sdl->window);
    if (!sdl->context) {
        log.error(std::string("No OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    // The cap paces frames; vsync would fight it (and Xvfb has none).
    SDL_GL_SetSwapInterval(0);
    return start(runtime, settings, log, std::move(sdl));
}

void WindowedGame::attachPlatform() {
    platform_->input = std::make_unique<engine::SdlInput>(runtime_);
    if (settings_.audio) {
        auto& audio = runtime_.addService(
            std::make_unique<engine::SdlAudio>(settings_.assetDirectory / "sounds", log_));
        audio.open();
    }
    // Read last, so that opening the sound does not count towards the first frame's time.
    frameStart_ = SDL_GetPerformanceCounter();
}

// Defaulted here rather than in the header, because destroying the renderer's unique_ptr needs the
// complete GlRenderer type.
WindowedGame::~WindowedGame() = default;

glm::ivec2 WindowedGame::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(platform_->window, &w, &h);
    return {w, h};
}

void WindowedGame::toggleFullscreen() {
    // The state is asked of SDL each time, so there is no flag of our own to keep in step with the
    // window.
    const bool full = (SDL_GetWindowFlags(platform_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(platform_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// A close request only sets a flag, which pumpEvents reports once the queue is empty. Focus events
// that repeat the known state are dropped, so the audio pause and the callback run once per
// change.
void WindowedGame::windowEvent(int event) {
    if (event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
    if (event != SDL_WINDOWEVENT_FOCUS_GAINED && event != SDL_WINDOWEVENT_FOCUS_LOST) return;
    const bool focused = event == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (focused == focused_) return;
    focused_ = focused;
    engine::AudioMixer::of(runtime_).setFocusPaused(!focused);
    if (onFocusChanged) onFocusChanged(focused);
}

bool WindowedGame::pumpEvents() {
    engine::CanvasScaler scaler;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(platform_->window, &w, &h);
    scaler.window = {static_cast<float>(w), static_cast<float>(h)};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) closed_ = true;
        if (event.type == SDL_WINDOWEVENT) windowEvent(event.window.event);
        // Only the first press toggles, so holding the key does not flip the window back and
        // forth. The continue keeps that press from the game's input.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            toggleFullscreen();
            continue;
        }
        platform_->input->handle(event, scaler);
    }
    return !closed_;
}

void WindowedGame::present(bool paced) {
    const glm::ivec2 size = drawableSize();
    scaleSum_ += renderer_->renderScale();
    ++scaledFrames_;
    renderer_->draw(runtime_, size);
    SDL_GL_SwapWindow(platform_->window);
    // Taken after the swap but before the delay, so the busy time covers the game's frame, drawing
    // and swap, and leaves out the pacing wait.
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double busy = static_cast<double>(now - frameStart_) / frequency;
    tookFrame(busy);
    if (paced && settings_.fps > 0) {
        const double target = 1.0 / settings_.fps;
        // The remainder is cut to whole milliseconds: at 60 fps with 10 ms busy, 6.67 ms are left
        // and the delay is 6. A frame over its target does not wait, and an fps of 0 turns the cap
        // off.
        if (busy < target) SDL_Delay(static_cast<Uint32>((target - busy) * 1000.0));
    }
}

bool WindowedGame::step(bool paced) {
    if (!pumpEvents()) return false;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    double delta = engine::Runtime::kDefaultFrameTime;
    // A paced delta runs from the start of the last step to the start of this one, pacing wait
    // included. A stall of 0.5 s advances the game by only 0.1 s. Unpaced runs keep the fixed
    // default, so their game time does not depend on the machine's speed.
    if (paced) {
        delta = std::min(kMaxFrameDelta, static_cast<double>(now - frameStart_) /
                                             static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    // Stores the same reading the delta was computed from, so no time is lost between steps. It
    // must precede present, which measures busy time from it.
    frameStart_ = now;
    runtime_.frame(delta);
    platform_->input->endFrame();
    present(paced);
    // A quit requested during the frame takes effect only after that frame has been drawn.
    return !runtime_.quitRequested();
}

bool WindowedGame::screenshot(const std::filesystem::path& file) {
    const glm::ivec2 size = drawableSize();
    renderer_->draw(runtime_, size);
    const bool ok = renderer_->savePng(file, size);
    // Swapped only after saving, since a swap leaves the back buffer's contents undefined. This
    // extra draw skips tookFrame, so it does not enter the run's figures.
    SDL_GL_SwapWindow(platform_->window);
    if (!ok) log_.error("Cannot write the screenshot " + file.string());
    return ok;
}

}  // namespace app
