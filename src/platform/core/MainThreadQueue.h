// Callbacks handed over from other threads (SDK stand-ins), run on the main thread each frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void post(std::function<void()> callback);
    // Runs what was posted before the call; callbacks posted while draining wait a frame.
    void drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
