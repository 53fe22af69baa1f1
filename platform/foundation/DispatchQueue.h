// Queues on which work runs: the main queue, named serial queues and the global queue.
//
// The main queue is the Qt event loop of the main thread: a task posted to it runs as a queued
// call there, after the tasks posted before it. A named serial queue owns one QThread with its
// own event loop and runs its tasks there one at a time in the order they were submitted. The
// global queue is a QThreadPool for background work; its tasks are not ordered among
// themselves. Delayed tasks are QTimers in the queue's thread (the global queue keeps its
// timers in a thread of their own); a delay counts from when the queue's thread takes the task.
//
// A DispatchQueue is a cheap handle: copies share the same queue, and a task may capture its
// queue to post again. A serial queue ends when its last handle goes: the task that runs at that
// moment and the tasks already queued finish, tasks still waiting for their delay are dropped.
// The global queue stops when the application object is destroyed, dropping what is still queued,
// so no background task runs while the process tears Qt down.
//
// Once-only initialisation needs no helper of its own: a function-local static or std::call_once
// gives the same guarantee (one initialisation, even when two threads arrive at once).
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace foundation {

class DispatchQueue {
public:
    using Task = std::function<void()>;
    class Executor;

    /// The main thread's event loop. Tasks posted while no application object exists are dropped.
    static DispatchQueue main();
    /// The shared pool of background threads.
    static DispatchQueue global();

    /// A new serial queue with its own worker thread; `label` names the thread for debugging.
    explicit DispatchQueue(const QString& label);

    /// Runs `task` on the queue, after the tasks submitted before it; returns at once.
    void async(Task task) const;
    /// Runs `task` on the queue once `milliseconds` have passed; returns at once.
    void asyncAfter(int milliseconds, Task task) const;

    /// The label given at creation ("main" and "global" for the shared queues).
    QString label() const;
    /// Whether the calling thread is running a task of this queue (for the main queue: whether
    /// it is the main thread).
    bool isCurrent() const;

private:
    explicit DispatchQueue(std::shared_ptr<Executor> executor);
    std::shared_ptr<Executor> executor_;
};

} // namespace foundation
