// A count of outstanding work with a completion: enter before each piece of work starts, leave
// when it ends; the blocks given to notify run (each on its queue) once the count is back to
// zero. A DispatchGroup is a cheap handle: copies share the same count, so a completion
// handler can capture the group by value and leave it later.
#pragma once

#include "platform/foundation/DispatchQueue.h"

#include <memory>

namespace foundation {

class DispatchGroup {
public:
    DispatchGroup();

    /// Counts one more piece of outstanding work.
    void enter() const;
    /// Ends one piece of work; the last leave submits the waiting notify blocks. A leave without
    /// a matching enter is a programming error and stops the program.
    void leave() const;

    /// Submits `task` to `queue` when no work is outstanding: at once when the count is zero now,
    /// else after the last leave.
    void notify(const DispatchQueue& queue, DispatchQueue::Task task) const;

    /// Runs `task` on `queue` as one piece of the group's work.
    void async(const DispatchQueue& queue, DispatchQueue::Task task) const;

    /// Blocks the calling thread until no work is outstanding or `timeoutMs` passes (a negative
    /// time-out waits for ever). Returns whether the work was done. Never call it on the main
    /// thread while the outstanding work needs the main queue.
    bool wait(int timeoutMs = -1) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace foundation
