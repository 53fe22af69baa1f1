// Schedules and delivers change notifications for one database instance (internal).
//
// Deliveries happen on the event loop of the instance's thread, never inside a write:
//   - after a commit of this instance, for the observers of the tables it wrote;
//   - after a commit of another instance of the same store in this process (posted to this
//     instance's thread by the process-wide registry below), for every observer;
//   - after a commit of another process, noticed by polling SQLite's data_version every
//     pollIntervalMs while observers exist (files only; in-memory stores are per process).
// Several commits before the loop turns are delivered as one change.
#pragma once

#include <QObject>
#include <QSet>
#include <QTimer>
#include <atomic>
#include <map>
#include <memory>

namespace objectdb {

class Database;
class Observer;

class ChangeNotifier : public QObject {
public:
    static constexpr int pollIntervalMs = 100;

    ChangeNotifier(Database* database, const QString& storeKey, bool pollOtherProcesses);
    ~ChangeNotifier() override;

    /// The process-wide count of commits to the store `storeKey`, shared by its instances.
    static std::shared_ptr<std::atomic<quint64>> commitCounter(const QString& storeKey);

    quint64 add(std::shared_ptr<Observer> observer);
    void remove(quint64 observerId);
    /// This instance committed a transaction that wrote `tables`.
    void committed(const QSet<QString>& tables);
    /// The instance is going away; nothing is delivered any more.
    void detach();
    bool isDelivering() const { return delivering_; }

private:
    void schedule();
    void scheduleAll();
    void deliver();
    void poll();

    Database* database_;
    QString storeKey_;
    bool pollOtherProcesses_;
    std::map<quint64, std::shared_ptr<Observer>> observers_;
    quint64 nextObserverId_ = 1;
    QSet<QString> pendingTables_;
    bool pendingAll_ = false;
    bool scheduled_ = false;
    bool delivering_ = false;
    QTimer pollTimer_;
    qint64 lastDataVersion_ = -1;
};

} // namespace objectdb
