// Delayed and repeating calls of a component's own operations, in game time or real time.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;
class Component;
class Log;

enum class TimeBase { Game, Real };

class Scheduler {
public:
    Scheduler(const Clock& clock, Log& log) : clock_(clock), log_(log) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A negative interval makes a one-off call. Scheduling never cancels an earlier call of the
    // same name: both run.
    void schedule(Component& owner, std::string_view name, std::function<void()> call, double delay,
                  double interval, TimeBase base);
    void cancel(const Component& owner, std::string_view name);
    void cancelAll(const Component& owner);
    bool isPending(const Component& owner, std::string_view name) const;
    std::size_t size() const { return live_; }

    // Runs every call that is due by now; calls scheduled while running wait for the next frame.
    void runDue();

private:
    struct Entry {
        Component* owner = nullptr;
        std::string name;
        std::function<void()> call;
        double interval = -1.0;
        TimeBase base = TimeBase::Game;
        std::uint32_t generation = 0;
        bool live = false;
    };
    struct Due {
        double time;
        std::uint64_t order;
        std::uint32_t slot;
        std::uint32_t generation;
        bool operator>(const Due& other) const {
            return time != other.time ? time > other.time : order > other.order;
        }
    };
    using Queue = std::priority_queue<Due, std::vector<Due>, std::greater<>>;

    double now(TimeBase base) const;
    void push(std::uint32_t slot, double time);
    void release(std::uint32_t slot);
    void runQueue(Queue& queue, double now, std::uint64_t orderLimit);

    const Clock& clock_;
    Log& log_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    Queue gameQueue_;
    Queue realQueue_;
    std::uint64_t nextOrder_ = 0;
    std::size_t live_ = 0;
};

}  // namespace engine
