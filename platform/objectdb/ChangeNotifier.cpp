#include "platform/objectdb/ChangeNotifier.h"

#include "platform/objectdb/Connection.h"
#include "platform/objectdb/Database.h"
#include "platform/objectdb/Observer.h"

#include <QMutex>
#include <vector>

namespace objectdb {

namespace {

/// Every live notifier and commit counter of the process, by store. Guarded by `mutex`; a
/// notifier leaves the registry (under the mutex) before it is destroyed, so a pointer taken
/// from here under the mutex is alive while the mutex is held.
struct ObserverRegistry {
    QMutex mutex;
    std::map<QString, std::vector<ChangeNotifier*>> notifiers;
    std::map<QString, std::weak_ptr<std::atomic<quint64>>> counters;
};

ObserverRegistry& observerRegistry() {
    static ObserverRegistry& instance = *new ObserverRegistry();
    return instance;
}

} // namespace

ChangeNotifier::ChangeNotifier(Database* database, const QString& storeKey, bool pollOtherProcesses)
    : database_(database), storeKey_(storeKey), pollOtherProcesses_(pollOtherProcesses) {
    pollTimer_.setInterval(pollIntervalMs);
    connect(&pollTimer_, &QTimer::timeout, this, [this] { poll(); });
    QMutexLocker lock(&observerRegistry().mutex);
    observerRegistry().notifiers[storeKey_].push_back(this);
}

ChangeNotifier::~ChangeNotifier() {
    QMutexLocker lock(&observerRegistry().mutex);
    auto& list = observerRegistry().notifiers[storeKey_];
    std::erase(list, this);
    if (list.empty())
        observerRegistry().notifiers.erase(storeKey_);
}

std::shared_ptr<std::atomic<quint64>> ChangeNotifier::commitCounter(const QString& storeKey) {
    QMutexLocker lock(&observerRegistry().mutex);
    auto& counters = observerRegistry().counters;
    std::erase_if(counters, [](const auto& entry) { return entry.second.expired(); });
    if (auto existing = counters[storeKey].lock())
        return existing;
    auto counter = std::make_shared<std::atomic<quint64>>(0);
    counters[storeKey] = counter;
    return counter;
}

quint64 ChangeNotifier::add(std::shared_ptr<Observer> observer) {
    const quint64 id = nextObserverId_++;
    observers_.emplace(id, std::move(observer));
    if (pollOtherProcesses_ && !pollTimer_.isActive() && database_) {
        lastDataVersion_ = database_->connection().dataVersion();
        pollTimer_.start();
    }
    schedule();
    return id;
}

void ChangeNotifier::remove(quint64 observerId) {
    auto found = observers_.find(observerId);
    if (found == observers_.end())
        return;
    found->second->active = false;
    // Destroy the observer outside the map: its destruction may release the database.
    std::shared_ptr<Observer> removed = std::move(found->second);
    observers_.erase(found);
    if (observers_.empty())
        pollTimer_.stop();
}

void ChangeNotifier::committed(const QSet<QString>& tables) {
    pendingTables_.unite(tables);
    if (!observers_.empty())
        schedule();
    QMutexLocker lock(&observerRegistry().mutex);
    for (ChangeNotifier* other : observerRegistry().notifiers[storeKey_]) {
        if (other != this)
            QMetaObject::invokeMethod(
                other, [other] { other->scheduleAll(); }, Qt::QueuedConnection);
    }
}

void ChangeNotifier::detach() {
    database_ = nullptr;
    pollTimer_.stop();
    observers_.clear();
}

void ChangeNotifier::schedule() {
    if (scheduled_ || !database_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this, [this] { deliver(); }, Qt::QueuedConnection);
}

void ChangeNotifier::scheduleAll() {
    pendingAll_ = true;
    if (!observers_.empty())
        schedule();
}

void ChangeNotifier::poll() {
    if (!database_ || database_->isInWriteTransaction())
        return;
    // An idle moment of an instance that stays open: a log that a reader kept from being
    // copied whole is copied once no reader needs it, whoever wrote it.
    database_->copyUncopiedLog();
    try {
        const qint64 version = database_->connection().dataVersion();
        if (version == lastDataVersion_)
            return;
        lastDataVersion_ = version;
    } catch (const DatabaseError&) {
        // Busy or failing: the next poll tries again, and a failing read reaches observers.
    }
    scheduleAll();
}

void ChangeNotifier::deliver() {
    scheduled_ = false;
    // A commit is delivered after it ends; the commit schedules this again.
    if (!database_ || database_->isInWriteTransaction())
        return;
    const QSet<QString> tables = std::exchange(pendingTables_, {});
    const bool all = std::exchange(pendingAll_, false);
    delivering_ = true;
    {
        // Copies keep each observer alive while it runs, even when its callback ends it.
        std::vector<std::shared_ptr<Observer>> observers;
        observers.reserve(observers_.size());
        for (const auto& entry : observers_)
            observers.push_back(entry.second);
        for (const auto& observer : observers) {
            if (!database_ || database_->isInWriteTransaction())
                break;
            if (!observer->active)
                continue;
            if (observer->initialPending)
                observer->deliverInitial();
            else if (all || observer->dependsOn(tables))
                observer->deliverChanges();
        }
    }
    delivering_ = false;
    if (database_ && database_->isInWriteTransaction()) {
        // A callback left a write open: deliver the rest after it commits.
        pendingAll_ = true;
    }
}

} // namespace objectdb
