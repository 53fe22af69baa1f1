// The reuse of list views' cells and other reusable views: classes registered under an
// identifier, views that left the screen kept per identifier, and dequeuing that hands out a
// kept view before it makes a new one.
//
// Identifiers are normally the bare class name (`reuseIdentifier<T>()`: "SettingsCell" for
// ferrolin::SettingsCell), so that registering and dequeuing a class agree without a
// hand-written string. The queue holds views weakly (their list view owns them as its Qt
// children): a kept view that someone deleted is simply skipped.
#pragma once

#include "platform/ui/View.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace ui {

/// The bare class name of a QObject class, without namespaces.
template <class T> QString reuseIdentifier() {
    const QString name = QString::fromLatin1(T::staticMetaObject.className());
    const int separator = name.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? name : name.mid(separator + 2);
}

class ReuseQueue {
public:
    using Factory = std::function<View*()>;

    ReuseQueue() = default;
    ReuseQueue(const ReuseQueue&) = delete;
    ReuseQueue& operator=(const ReuseQueue&) = delete;

    /// Registers (or replaces, or with an empty factory removes) the maker of `identifier`.
    void registerFactory(const QString& identifier, Factory factory);
    bool isRegistered(const QString& identifier) const;
    /// A kept view of `identifier`, else a new one from its factory; null when nothing is
    /// registered under it. The caller prepares a kept view for its new use.
    View* dequeue(const QString& identifier);
    /// Whether the last `dequeue` handed out a kept view.
    bool lastWasReused() const { return lastWasReused_; }
    /// Keeps `view` for a later dequeue of `identifier`.
    void enqueue(const QString& identifier, View* view);
    /// How many views of `identifier` the factories made so far.
    int createdCount(const QString& identifier) const { return created_.value(identifier); }
    int totalCreated() const { return totalCreated_; }
    /// How many views wait for reuse.
    int queuedCount() const;
    /// Forgets the kept views (their owner deletes them) and returns them.
    std::vector<View*> takeQueued();

private:
    QHash<QString, Factory> factories_;
    QHash<QString, std::vector<QPointer<View>>> queued_;
    QHash<QString, int> created_;
    int totalCreated_ = 0;
    bool lastWasReused_ = false;
};

} // namespace ui
