// The file of analytics events waiting to be sent, oldest first.
//
// The file is an append-only journal: one event per line as compact JSON, each append
// flushed to disk before it returns. A crash during an append can only leave a partial last
// line, which the next load drops (with the file rewritten whole). Sent events are removed by
// writing the remaining events to a new file that atomically replaces the old one, so a crash
// there leaves either the old or the new queue, never a mix; at worst a batch is sent twice.
// Used by one thread at a time.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace sdk {

class AnalyticsEventQueue {
public:
    /// Opens the queue at `filePath`, loading what an earlier run left there.
    explicit AnalyticsEventQueue(QString filePath);

    /// Adds `event` at the end; returns whether it reached the file.
    bool append(const QJsonObject& event);
    int count() const { return static_cast<int>(events_.size()); }
    /// The `count` oldest events.
    QList<QJsonObject> front(int count) const { return events_.mid(0, count); }
    /// Removes the `count` oldest events.
    void removeFront(int count);

private:
    void load();
    bool rewrite();

    QString filePath_;
    QList<QJsonObject> events_;
};

} // namespace sdk
