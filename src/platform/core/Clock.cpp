/*
 * Advances both clocks by one frame, clamped before scaling: a 1 s stall at scale 0.5 adds 0.25 s
 * real and 0.125 s game time.
 */
#include "platform/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::beginFrame(double realDelta) {
    const double real = std::clamp(realDelta, 0.0, kMaxFrameTime);
    unscaledDeltaTime_ = static_cast<float>(real);
    deltaTime_ = static_cast<float>(real * timeScale_);
    time_ += deltaTime_;
    realtime_ += real;
    ++frameCount_;
}

}  // namespace engine
