#include "platform/foundation/DispatchQueue.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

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

using Task = DispatchQueue::Task;

// Tasks still queued when the application object goes are dropped while it is being destroyed,
// before Qt empties the thread's event queue under its lock: a task may hold the last reference
// to a widget, whose destructor takes that lock again, so dropping it there would never return.
void dropPendingMainTasks() {
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::removePostedEvents(application, QEvent::MetaCall);
}

void dropPendingMainTasksAtExitOf(QCoreApplication* application) {
    static std::atomic<QCoreApplication*> registeredFor{nullptr};
    QCoreApplication* previous = registeredFor.load();
    if (previous != application && registeredFor.compare_exchange_strong(previous, application))
        qAddPostRoutine(dropPendingMainTasks);
}

// The main queue: queued calls on the application object, which lives in the main thread.
class MainExecutor final : public DispatchQueue::Executor {
public:
    void async(Task task) override {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        dropPendingMainTasksAtExitOf(application);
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

// A serial queue: one QThread whose event loop runs the tasks as queued calls on a context
// object living there, so they run one at a time in the order they were posted. A delayed task
// is a timer started in that thread. The thread starts with the first task; a queue finished
// with the application object starts a new one with its next task.
class SerialExecutor final : public DispatchQueue::Executor {
public:
    explicit SerialExecutor(const QString& label) : label_(label), worker_(makeWorker(label)) {}

    // The running task and the tasks already posted still run, as they come before the quit;
    // delayed tasks are dropped.
    ~SerialExecutor() override { endWorker(std::move(worker_)); }

    // Ends the thread as the destructor does; a later task starts a new one. The lock is not
    // held while the old thread finishes, since its tasks may post to this queue.
    void finish() {
        Worker old;
        {
            std::lock_guard lock(mutex_);
            if (!worker_.started)
                return;
            old = std::exchange(worker_, makeWorker(label_));
            finishing_ = old.thread.get();
        }
        endWorker(std::move(old));
        std::lock_guard lock(mutex_);
        finishing_ = nullptr;
    }

    void async(Task task) override {
        std::lock_guard lock(mutex_);
        startWorker();
        QMetaObject::invokeMethod(worker_.context, std::move(task), Qt::QueuedConnection);
    }

    void asyncAfter(int milliseconds, Task task) override {
        if (milliseconds <= 0) {
            async(std::move(task));
            return;
        }
        std::lock_guard lock(mutex_);
        startWorker();
        // The timer must start in the queue's thread, so hop there first; as on the main queue,
        // the delay counts from there.
        QMetaObject::invokeMethod(
            worker_.context,
            [context = worker_.context, milliseconds, task = std::move(task),
             ending = worker_.ending] {
                auto* timer = new QTimer(context); // goes with the context, and its task with it
                timer->setSingleShot(true);
                timer->setTimerType(Qt::PreciseTimer);
                QObject::connect(timer, &QTimer::timeout, context, [timer, ending, task] {
                    timer->deleteLater();
                    if (!*ending)
                        task();
                });
                timer->start(milliseconds);
            },
            Qt::QueuedConnection);
    }

    QString label() const override { return label_; }

    bool isCurrent() const override {
        std::lock_guard lock(mutex_);
        const QThread* current = QThread::currentThread();
        return current == worker_.thread.get() || (finishing_ && current == finishing_);
    }

private:
    struct Worker {
        std::unique_ptr<QThread> thread;
        QObject* context = nullptr; // lives in thread; deleted there when its loop ends
        std::shared_ptr<std::atomic<bool>> ending;
        bool started = false;
    };

    static Worker makeWorker(const QString& label);
    static void endWorker(Worker worker);
    static void finishAtExitOfApplication();

    void startWorker() {
        if (worker_.started)
            return;
        worker_.started = true;
        worker_.thread->start();
        finishAtExitOfApplication();
    }

    const QString label_;
    mutable std::mutex mutex_;
    Worker worker_;                      // guarded by mutex_
    const QThread* finishing_ = nullptr; // the thread finish() ends; guarded by mutex_
};

// The serial queues that exist, so that they all finish when the application object goes: the
// tasks under way and queued still run while it exists, delayed tasks are dropped, and no task
// runs while the program tears Qt down. One post routine per application object serves them all.
class SerialQueues {
public:
    static SerialQueues& shared() {
        static auto* queues = new SerialQueues(); // threads may still post as statics go
        return *queues;
    }

    std::shared_ptr<SerialExecutor> make(const QString& label) {
        auto executor = std::make_shared<SerialExecutor>(label);
        std::lock_guard lock(mutex_);
        std::erase_if(queues_, [](const auto& queue) { return queue.expired(); });
        queues_.push_back(executor);
        return executor;
    }

    void finishAtExit() {
        if (QCoreApplication::instance() && !routineAdded_.exchange(true))
            qAddPostRoutine(&SerialQueues::finishAll);
    }

private:
    static void finishAll() {
        SerialQueues& queues = shared();
        queues.routineAdded_ = false;
        std::vector<std::shared_ptr<SerialExecutor>> live;
        {
            std::lock_guard lock(queues.mutex_);
            for (const auto& queue : queues.queues_) {
                if (auto executor = queue.lock())
                    live.push_back(std::move(executor));
            }
        }
        for (const auto& executor : live)
            executor->finish();
        // What the finished tasks handed to the main queue goes too, before Qt takes down the
        // event queue under its lock.
        dropPendingMainTasks();
    }

    std::mutex mutex_;
    std::vector<std::weak_ptr<SerialExecutor>> queues_; // guarded by mutex_
    std::atomic<bool> routineAdded_ = false;
};

SerialExecutor::Worker SerialExecutor::makeWorker(const QString& label) {
    Worker worker{std::make_unique<QThread>(), new QObject,
                  std::make_shared<std::atomic<bool>>(false), false};
    worker.thread->setObjectName(label); // also the name of the system thread
    worker.context->moveToThread(worker.thread.get());
    // The context (and with it the timers of the dropped delayed tasks) goes in its own thread,
    // once the loop has ended.
    QObject::connect(worker.thread.get(), &QThread::finished, worker.context,
                     &QObject::deleteLater);
    return worker;
}

void SerialExecutor::endWorker(Worker worker) {
    *worker.ending = true;
    if (!worker.started) {
        delete worker.context;
        return;
    }
    QMetaObject::invokeMethod(
        worker.context, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    if (QThread::currentThread() != worker.thread.get()) {
        worker.thread->wait();
        return;
    }
    // Ended inside one of its own tasks: the thread cannot wait for itself, so a pool thread
    // waits for it to finish the queue and then deletes it.
    QThreadPool::globalInstance()->start([thread = worker.thread.release()] {
        thread->wait();
        delete thread;
    });
}

void SerialExecutor::finishAtExitOfApplication() {
    SerialQueues::shared().finishAtExit();
}

thread_local const DispatchQueue::Executor* currentPoolExecutor = nullptr;

// The global queue: a thread pool of its own; delayed tasks wait on a serial queue of timers
// and then join the pool. It stops when the application object goes.
class PoolExecutor final : public DispatchQueue::Executor {
public:
    PoolExecutor() { pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 2, 8)); }

    void async(Task task) override {
        if (QCoreApplication::instance() && !stopRegistered_.exchange(true))
            qAddPostRoutine(&PoolExecutor::stopGlobalQueue);
        pool_.start([this, task = std::move(task)] {
            currentPoolExecutor = this;
            task();
            currentPoolExecutor = nullptr;
        });
    }

    void asyncAfter(int milliseconds, Task task) override {
        std::lock_guard lock(timersMutex_);
        if (!timers_)
            timers_ = std::make_unique<SerialExecutor>(QStringLiteral("global.timers"));
        timers_->asyncAfter(milliseconds,
                            [this, task = std::move(task)]() mutable { async(std::move(task)); });
    }

    QString label() const override { return QStringLiteral("global"); }

    bool isCurrent() const override { return currentPoolExecutor == this; }

private:
    // The running tasks finish; queued and delayed tasks are dropped. A later task starts the
    // queue again.
    static void stopGlobalQueue();

    QThreadPool pool_;
    std::atomic<bool> stopRegistered_ = false;
    std::mutex timersMutex_;
    std::unique_ptr<SerialExecutor> timers_; // guarded by timersMutex_
};

const std::shared_ptr<PoolExecutor>& globalExecutor() {
    static const auto executor = std::make_shared<PoolExecutor>();
    return executor;
}

void PoolExecutor::stopGlobalQueue() {
    PoolExecutor& executor = *globalExecutor();
    std::unique_ptr<SerialExecutor> timers;
    {
        std::lock_guard lock(executor.timersMutex_);
        timers.swap(executor.timers_);
    }
    timers.reset(); // drops the delayed tasks; one that is joining the pool now finishes first
    executor.pool_.clear();
    executor.pool_.waitForDone();
    executor.stopRegistered_ = false;
}

} // namespace

DispatchQueue::DispatchQueue(std::shared_ptr<Executor> executor) : executor_(std::move(executor)) {}

DispatchQueue::DispatchQueue(const QString& label)
    : executor_(SerialQueues::shared().make(label)) {}

DispatchQueue DispatchQueue::main() {
    // Never destroyed: a serial queue's thread may still hand work to the main queue while the
    // process runs its static destructors (an image decoded as the app quits), and the main
    // executor then drops it, as it does once the application is gone.
    static const auto* const executor =
        new std::shared_ptr<MainExecutor>(std::make_shared<MainExecutor>());
    return DispatchQueue(*executor);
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
