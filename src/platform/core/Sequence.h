// Timed sequences: coroutines that wait in game time, real time or for the next frame.
//   Sequence Splash::LoadScene() { co_await afterRealtime(4.0); ...; co_await nextFrame(); }
// A sequence belongs to a component; it stops when stopped by name, when its object is hidden,
// or when the component is destroyed.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Coroutine.h"

namespace engine {

class Clock;
class Component;
class Log;

enum class WaitKind { None, GameTime, RealTime, NextFrame };

struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
};

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// What a sequence co_awaits; only sequences can await it.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept { handle.promise().wait = wait; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter after(double seconds) {
    return {{WaitKind::GameTime, seconds}};
}
inline WaitAwaiter afterRealtime(double seconds) {
    return {{WaitKind::RealTime, seconds}};
}
inline WaitAwaiter nextFrame() {
    return {{WaitKind::NextFrame, 0.0}};
}

// Owns every running sequence and resumes the due ones once a frame.
class SequenceRunner {
public:
    SequenceRunner(const Clock& clock, Log& log) : clock_(clock), log_(log) {}
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    // Runs the sequence at once up to its first wait, as the engine does.
    void start(Component& owner, std::string name, Sequence sequence);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    bool isRunning(const Component& owner, std::string_view name) const;
    std::size_t size() const;

    void runDue();

private:
    struct Slot {
        Component* owner;
        std::string name;
        Sequence::Handle handle;
        double until = 0.0;
        std::int64_t suspendedFrame = 0;
        bool dead = false;
    };

    bool due(const Slot& slot) const;
    void resume(std::size_t index);
    void kill(Slot& slot);
    bool isOnStack(Sequence::Handle handle) const;

    const Clock& clock_;
    Log& log_;
    std::vector<Slot> slots_;
    std::vector<Sequence::Handle> running_;  // resumed and not yet suspended, innermost last
};

}  // namespace engine
