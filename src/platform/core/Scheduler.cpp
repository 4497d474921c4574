/*
 * Holds delayed calls in a table of reusable slots, while two queues, one for game time and one
 * for real time, order them by due time. Scheduling fills a slot and queues its time; a run pops
 * the due times and makes the calls. Cancelling frees only the slot and leaves the queued time
 * behind, which is recognised later by its outdated generation and dropped.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace engine {

double Scheduler::now(TimeBase base) const {
    return base == TimeBase::Game ? clock_.time() : clock_.realtimeSinceStartup();
}

void Scheduler::schedule(Component& owner, std::string_view name, std::function<void()> call,
                         double delay, double interval, TimeBase base) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.owner = &owner;
    e.name.assign(name);
    e.call = std::move(call);
    e.interval = interval;
    e.base = base;
    e.live = true;
    // Counted up here and down in release(), so the cancel and pending checks can return early for
    // an owner with no calls.
    ++owner.pendingCalls_;
    ++live_;
    // A negative delay counts as zero. With the clock at 10, a delay of 2 is due at 12.
    push(slot, now(base) + std::max(0.0, delay));
}

void Scheduler::push(std::uint32_t slot, double time) {
    // The slot's current generation is stored with the time, and the rising order number makes
    // calls due at the same time run in the order they were queued.
    const Entry& e = entries_[slot];
    (e.base == TimeBase::Game ? gameQueue_ : realQueue_)
        .push({time, nextOrder_++, slot, e.generation});
}

void Scheduler::release(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.live) return;
    --e.owner->pendingCalls_;
    --live_;
    e.live = false;
    e.owner = nullptr;
    e.call = nullptr;
    ++e.generation;  // queued times of this slot are stale from now on
    free_.push_back(slot);
}

void Scheduler::cancel(const Component& owner, std::string_view name) {
    if (owner.pendingCalls_ == 0) return;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].live && entries_[i].owner == &owner && entries_[i].name == name) release(i);
    }
}

void Scheduler::cancelAll(const Component& owner) {
    // Most components have nothing pending; skip the scan for them.
    if (owner.pendingCalls_ == 0) return;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].live && entries_[i].owner == &owner) release(i);
    }
}

bool Scheduler::isPending(const Component& owner, std::string_view name) const {
    if (owner.pendingCalls_ == 0) return false;
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.live && e.owner == &owner && e.name == name;
    });
}

void Scheduler::runQueue(Queue& queue, double now, std::uint64_t orderLimit) {
    while (!queue.empty() && queue.top().time <= now && queue.top().order < orderLimit) {
        const Due due = queue.top();
        queue.pop();
        // The slot was freed, and perhaps reused, since this time was queued: a time stamped 3 no
        // longer matches a slot now at 4.
        if (entries_[due.slot].generation != due.generation || !entries_[due.slot].live) continue;
        // Copy out: the call may schedule more and grow the entry table.
        std::function<void()> call = entries_[due.slot].call;
        const std::string name = entries_[due.slot].name;
        if (entries_[due.slot].interval >= 0.0) {
            // Keep the rhythm of the first due time; a long frame catches up one call a frame.
            const double next = due.time + std::max(entries_[due.slot].interval, 1e-6);
            push(due.slot, next);
        } else {
            // Freed before the call runs, so inside it a one-off no longer counts as pending and
            // may schedule itself again.
            release(due.slot);
        }
        try {
            // A repeating call that throws stays scheduled, as its next time is already queued.
            call();
        } catch (const std::exception& e) {
            log_.error("Delayed call '" + name + "' failed: " + e.what());
        } catch (...) {
            log_.error("Delayed call '" + name + "' failed");
        }
    }
}

void Scheduler::runDue() {
    // Taken once for both queues, so a game-time call that schedules a real-time one doesn't see
    // it run in this same pass.
    const std::uint64_t limit = nextOrder_;
    runQueue(gameQueue_, clock_.time(), limit);
    runQueue(realQueue_, clock_.realtimeSinceStartup(), limit);
}

}  // namespace engine
