// Game and real time of the running frame: time scale, frame times, time since start.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  // one physics step, in game time
    static constexpr double kMaxFrameTime = 0.25;    // a longer stall is not caught up

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Game time of this frame (real time x time scale); the fixed step inside a physics step.
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }

    // Game time since start, advanced by deltaTime every frame.
    double time() const { return time_; }
    double realtimeSinceStartup() const { return realtime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Runtime only: open a frame that took `realDelta` seconds of real time.
    void beginFrame(double realDelta);
    void setInFixedStep(bool inStep) { inFixedStep_ = inStep; }

private:
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double realtime_ = 0.0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
