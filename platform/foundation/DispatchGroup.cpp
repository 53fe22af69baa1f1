/*
 * Guards a count and a list of waiting blocks with one mutex, in a state that outlives any single
 * handle. notify() adds to the list while work is outstanding, and the leave() that reaches zero
 * empties it and wakes wait().
 */
#include "platform/foundation/DispatchGroup.h"

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace foundation {

struct DispatchGroup::State {
    std::mutex mutex;
    std::condition_variable done;
    int outstanding = 0;
    std::vector<std::pair<DispatchQueue, DispatchQueue::Task>> waiting;
};

DispatchGroup::DispatchGroup() : state_(std::make_shared<State>()) {}

void DispatchGroup::enter() const {
    std::lock_guard lock(state_->mutex);
    ++state_->outstanding;
}

void DispatchGroup::leave() const {
    std::vector<std::pair<DispatchQueue, DispatchQueue::Task>> ready;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->outstanding <= 0)
            qFatal("Unbalanced call to DispatchGroup::leave()");
        if (--state_->outstanding > 0)
            return;
        // Taken under the lock but submitted after it is released. The swap empties the list, so a
        // group that is used again doesn't submit old blocks twice.
        ready.swap(state_->waiting);
        state_->done.notify_all();
    }
    for (auto& [queue, task] : ready)
        queue.async(std::move(task));
}

void DispatchGroup::notify(const DispatchQueue& queue, DispatchQueue::Task task) const {
    {
        std::lock_guard lock(state_->mutex);
        // Test and insertion share one lock, so the last leave() can't slip between them and
        // strand the block.
        if (state_->outstanding > 0) {
            state_->waiting.emplace_back(queue, std::move(task));
            return;
        }
    }
    queue.async(std::move(task));
}

void DispatchGroup::async(const DispatchQueue& queue, DispatchQueue::Task task) const {
    // Counted before posting, so a wait() or notify() that follows sees work that hasn't started
    // yet.
    enter();
    queue.async([group = *this, task = std::move(task)] {
        task();
        group.leave();
    });
}

bool DispatchGroup::wait(int timeoutMs) const {
    std::unique_lock lock(state_->mutex);
    const auto finished = [this] { return state_->outstanding == 0; };
    if (timeoutMs < 0) {
        state_->done.wait(lock, finished);
        return true;
    }
    return state_->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), finished);
}

} // namespace foundation
