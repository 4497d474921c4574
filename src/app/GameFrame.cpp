/*
 * Runs frames through the window when one is set, or straight on the runtime when not, until a
 * frame is refused or a limit is met.
 */
#include "app/GameFrame.h"

#include "app/WindowedGame.h"
#include "app/drive/CarDriver.h"
#include "platform/core/Runtime.h"

namespace app {

bool GameFrame::step() {
    if (runtime_.quitRequested()) return false;
    if (!window_) {
        runtime_.frame();
    } else if (!window_->step(paced_) && !runtime_.quitRequested()) {
        return false;  // the window was closed before the frame
    }
    // A frame that itself asked to quit still counts; the next call returns false.
    if (driver_) driver_->follow(runtime_);
    return true;
}

int runFrames(GameFrame& frame, std::optional<int> maxFrames, const std::function<bool()>& done) {
    int ran = 0;
    while ((!maxFrames || ran < *maxFrames) && frame.step()) {
        ++ran;
        if (done && done()) break;
    }
    return ran;
}

}  // namespace app
