#include "platform/foundation/DispatchQueue.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>

namespace foundation {

class DispatchQueue::Executor {
public:
    virtual ~Executor() = default;
    virtual void async(Task task) = 0;
    virtual void asyncAfter(int milliseconds, Task task) = 0;
    virtual QString label() const = 0;
    virtual bool isCurrent() const = 0;
};

namespace {

using Clock = std::chrono::steady_clock;
using Task = DispatchQueue::Task;

// The main queue: queued calls on the application object, which lives in the main thread.
class MainExecutor final : public DispatchQueue::Executor {
public:
    void async(Task task) override {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
    }

    void asyncAfter(int milliseconds, Task task) override {
        if (milliseconds <= 0) {
            async(std::move(task));
            return;
        }
        // The timer must start in the main thread, so hop there first.
        async([milliseconds, task = std::move(task)]() mutable {
            QTimer::singleShot(milliseconds, Qt::PreciseTimer, QCoreApplication::instance(),
                               std::move(task));
        });
    }

    QString label() const override { return QStringLiteral("main"); }

    bool isCurrent() const override {
        QCoreApplication* application = QCoreApplication::instance();
        return application && QThread::currentThread() == application->thread();
    }
};

// What the worker threads of one queue share. The threads hold it by shared pointer, so a
// thread that must be detached (its queue ended from inside one of its own tasks) still finds
// it alive until it leaves.
struct WorkerState {
    QString label;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> ready;
    // Keyed by due time, then by submission order, so equal times keep their order.
    std::map<std::pair<Clock::time_point, quint64>, Task> delayed;
    quint64 submitted = 0;
    int idleThreads = 0;
    bool stopping = false;
    bool dropQueued = false;
};

thread_local const WorkerState* currentWorkerState = nullptr;

void promoteDueTasks(WorkerState& state) {
    const auto now = Clock::now();
    while (!state.delayed.empty() && state.delayed.begin()->first.first <= now) {
        state.ready.push_back(std::move(state.delayed.begin()->second));
        state.delayed.erase(state.delayed.begin());
    }
}

void runWorker(std::shared_ptr<WorkerState> state) {
    currentWorkerState = state.get();
    pthread_setname_np(pthread_self(), state->label.left(15).toUtf8().constData());
    std::unique_lock lock(state->mutex);
    for (;;) {
        promoteDueTasks(*state);
        if (!state->ready.empty() && !(state->stopping && state->dropQueued)) {
            Task task = std::move(state->ready.front());
            state->ready.pop_front();
            lock.unlock();
            task();
            task = nullptr; // whatever the task captured is released outside the lock
            lock.lock();
            continue;
        }
        if (state->stopping)
            break;
        ++state->idleThreads;
        if (state->delayed.empty())
            state->wake.wait(lock);
        else
            state->wake.wait_until(lock, state->delayed.begin()->first.first);
        --state->idleThreads;
    }
    currentWorkerState = nullptr;
}

// A serial queue (one thread) or the global pool (several), threads started on demand.
class ThreadExecutor final : public DispatchQueue::Executor {
public:
    ThreadExecutor(const QString& label, int maximumThreads, bool stopWithApplication)
        : state_(std::make_shared<WorkerState>()), maximumThreads_(maximumThreads),
          stopWithApplication_(stopWithApplication) {
        state_->label = label;
    }

    // Queued tasks still run; a thread that ends its own queue finishes them itself.
    ~ThreadExecutor() override { shutdown(false, true); }

    void async(Task task) override {
        std::lock_guard lock(state_->mutex);
        state_->ready.push_back(std::move(task));
        startThreadIfNeeded();
        state_->wake.notify_one();
    }

    void asyncAfter(int milliseconds, Task task) override {
        std::lock_guard lock(state_->mutex);
        const auto due = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
        state_->delayed.emplace(std::make_pair(due, state_->submitted++), std::move(task));
        startThreadIfNeeded();
        // Every waiting thread re-reads the earliest due time.
        state_->wake.notify_all();
    }

    QString label() const override { return state_->label; }

    bool isCurrent() const override { return currentWorkerState == state_.get(); }

    /// Stops the threads: the running tasks finish; queued tasks run first unless
    /// `dropQueued`; delayed tasks are dropped. Unless `final`, the queue starts new threads
    /// when it is used again.
    void shutdown(bool dropQueued, bool final) {
        std::vector<std::thread> threads;
        std::map<std::pair<Clock::time_point, quint64>, Task> droppedDelayed;
        {
            std::lock_guard lock(state_->mutex);
            state_->stopping = true;
            state_->dropQueued = dropQueued;
            threads.swap(threads_);
            droppedDelayed.swap(state_->delayed);
            state_->wake.notify_all();
        }
        for (std::thread& thread : threads) {
            if (thread.get_id() == std::this_thread::get_id())
                thread.detach(); // ended inside its own task: the thread finishes the queue and
                                 // leaves
            else
                thread.join();
        }
        if (final)
            return;
        std::deque<Task> dropped;
        std::lock_guard lock(state_->mutex);
        dropped.swap(state_->ready);
        state_->stopping = false;
        state_->dropQueued = false;
        // Dropped tasks are destroyed after the lock is released (reverse order of declaration).
    }

private:
    static void stopGlobalQueue();

    // Called with the state's mutex held.
    void startThreadIfNeeded() {
        const auto waiting = static_cast<int>(state_->ready.size() + state_->delayed.size());
        if (state_->stopping || static_cast<int>(threads_.size()) >= maximumThreads_ ||
            (!threads_.empty() && waiting <= state_->idleThreads))
            return;
        if (threads_.empty() && stopWithApplication_ && QCoreApplication::instance())
            qAddPostRoutine(&ThreadExecutor::stopGlobalQueue);
        threads_.emplace_back(runWorker, state_);
    }

    std::shared_ptr<WorkerState> state_;
    std::vector<std::thread> threads_; // guarded by state_->mutex
    const int maximumThreads_;
    const bool stopWithApplication_;
};

std::shared_ptr<ThreadExecutor> globalExecutor() {
    static const auto executor = std::make_shared<ThreadExecutor>(
        QStringLiteral("global"),
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8), true);
    return executor;
}

void ThreadExecutor::stopGlobalQueue() {
    globalExecutor()->shutdown(true, false);
}

} // namespace

DispatchQueue::DispatchQueue(std::shared_ptr<Executor> executor) : executor_(std::move(executor)) {}

DispatchQueue::DispatchQueue(const QString& label)
    : executor_(std::make_shared<ThreadExecutor>(label, 1, false)) {}

DispatchQueue DispatchQueue::main() {
    static const auto executor = std::make_shared<MainExecutor>();
    return DispatchQueue(executor);
}

DispatchQueue DispatchQueue::global() {
    return DispatchQueue(globalExecutor());
}

void DispatchQueue::async(Task task) const {
    executor_->async(std::move(task));
}

void DispatchQueue::asyncAfter(int milliseconds, Task task) const {
    executor_->asyncAfter(milliseconds, std::move(task));
}

QString DispatchQueue::label() const {
    return executor_->label();
}

bool DispatchQueue::isCurrent() const {
    return executor_->isCurrent();
}

} // namespace foundation
