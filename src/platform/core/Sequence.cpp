/*
 * Runs coroutines as timed sequences, each kept in a slot with its owner, name and wake-up time.
 * Starting one resumes it at once; later a pass per frame resumes those whose wait is over, and
 * each resume reads the wait the coroutine left in its promise to set the next time. Stopping only
 * marks a slot dead, and the pass removes dead slots at its end, so slot indices stay valid while
 * sequences run.
 */
#include "platform/core/Sequence.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

SequenceRunner::~SequenceRunner() {
    for (Slot& slot : slots_)
        kill(slot);
}

void SequenceRunner::start(Component& owner, std::string name, Sequence sequence) {
    // From here the runner owns the coroutine and has to destroy it on every path.
    Sequence::Handle handle = sequence.release();
    if (!handle) return;
    if (!owner.object().activeInHierarchy()) {
        // The body hasn't begun, because a sequence is created suspended, so none of its code
        // runs.
        handle.destroy();
        log_.warning("Sequence '" + name + "' couldn't be started because the object '" +
                     owner.object().name() + "' is inactive");
        return;
    }
    slots_.push_back({&owner, std::move(name), handle});
    resume(slots_.size() - 1);
}

void SequenceRunner::stop(const Component& owner, std::string_view name) {
    for (Slot& slot : slots_) {
        if (slot.owner == &owner && slot.name == name) kill(slot);
    }
}

void SequenceRunner::stopAll(const Component& owner) {
    for (Slot& slot : slots_) {
        if (slot.owner == &owner) kill(slot);
    }
}

bool SequenceRunner::isRunning(const Component& owner, std::string_view name) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) {
        return !s.dead && s.owner == &owner && s.name == name;
    });
}

std::size_t SequenceRunner::size() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.dead; }));
}

void SequenceRunner::kill(Slot& slot) {
    if (slot.dead) return;
    // Set before the coroutine is destroyed, so a destructor in it that stops the same sequence
    // again returns early.
    slot.dead = true;
    // A sequence that stops itself (or the one that started it) is still on the stack: it is
    // freed once it suspends.
    if (!slot.handle || isOnStack(slot.handle)) return;
    slot.handle.destroy();
    slot.handle = {};
}

bool SequenceRunner::isOnStack(Sequence::Handle handle) const {
    return std::find(running_.begin(), running_.end(), handle) != running_.end();
}

bool SequenceRunner::due(const Slot& slot) const {
    // A sequence goes on at the earliest in the frame after it suspended, even with a wait of zero
    // seconds: suspended in frame 7, it can resume in frame 8. The dead check comes first because
    // a dead slot may have no handle left to read.
    if (slot.dead || clock_.frameCount() <= slot.suspendedFrame) return false;
    switch (slot.handle.promise().wait.kind) {
        case WaitKind::GameTime:
            return clock_.time() >= slot.until;
        case WaitKind::RealTime:
            return clock_.realtimeSinceStartup() >= slot.until;
        case WaitKind::NextFrame:
        case WaitKind::None:
            return true;
    }
    return true;
}

void SequenceRunner::resume(std::size_t index) {
    Sequence::Handle handle = slots_[index].handle;
    handle.promise().wait = {};
    // Sequences can start others from inside their body, so this is a stack; kill() looks here to
    // avoid destroying a coroutine that is still executing.
    running_.push_back(handle);
    handle.resume();
    running_.pop_back();
    // The vector may have grown while the sequence ran.
    Slot& slot = slots_[index];
    if (slot.dead) {
        // It was stopped while it ran, and kill() left the handle alone. Now it is suspended or
        // finished, so it can be freed.
        handle.destroy();
        slot.handle = {};
        return;
    }
    if (handle.done()) {
        // A finished coroutine stays suspended at its end, which keeps the promise and its stored
        // exception readable until kill() frees it.
        if (auto error = handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                log_.error("Sequence '" + slot.name + "' failed: " + e.what());
            } catch (...) {
                log_.error("Sequence '" + slot.name + "' failed");
            }
        }
        kill(slot);
        return;
    }
    const Wait& wait = handle.promise().wait;
    slot.suspendedFrame = clock_.frameCount();
    // The wait counts from the moment of suspension: at game time 10, a wait of 4 seconds ends at
    // 14. A next-frame wait needs no time, as the frame number is enough.
    if (wait.kind == WaitKind::GameTime) slot.until = clock_.time() + wait.seconds;
    if (wait.kind == WaitKind::RealTime) slot.until = clock_.realtimeSinceStartup() + wait.seconds;
}

void SequenceRunner::runDue() {
    // Sequences started during this pass have already run this frame.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (due(slots_[i])) resume(i);
    }
    // Done after the loop, since erasing earlier would shift the slots that the indices refer to.
    std::erase_if(slots_, [](const Slot& s) { return s.dead; });
}

}  // namespace engine
