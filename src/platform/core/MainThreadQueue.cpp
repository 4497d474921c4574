/*
 * Collects callbacks under a mutex and runs them in posting order on the thread that calls drain.
 */
#include "platform/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    // The lock is released by now, so a callback may post again.
    for (auto& callback : batch)
        callback();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
