// One frame of a run, the same for every kind of run: the window's events, the game's frame and
// its drawing (the bare frame when headless), then the player's car handed to whoever drives it.
// Desktop loops call `step` until they are done; a browser's main loop, which calls back once a
// frame, calls it from its callback.
#pragma once

#include <functional>
#include <optional>

namespace engine {
class Runtime;
}

namespace app {

class WindowedGame;

namespace drive {
class CarDriver;
}

class GameFrame {
public:
    explicit GameFrame(engine::Runtime& runtime) : runtime_(runtime) {}

    // Paced frames run on real time and wait out the frame; unpaced ones are 1/60 s each.
    void setWindow(WindowedGame* window, bool paced) {
        window_ = window;
        paced_ = paced;
    }
    void setDriver(drive::CarDriver* driver) { driver_ = driver; }

    // False when no frame ran: the window was closed or the game had quit.
    bool step();

private:
    engine::Runtime& runtime_;
    WindowedGame* window_ = nullptr;
    bool paced_ = false;
    drive::CarDriver* driver_ = nullptr;
};

// Steps until a frame does not run, `done` holds after a frame, or `maxFrames` (when given)
// have run. Returns the frames run.
int runFrames(GameFrame& frame, std::optional<int> maxFrames,
              const std::function<bool()>& done = {});

}  // namespace app
