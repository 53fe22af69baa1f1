// A process-wide broadcast of named notifications.
//
// Observers register a block for a name (or for every name) and optionally for one sender
// object; post() calls every matching block synchronously on the posting thread, in the order
// of registration. Registration and removal may happen on any thread, also from inside a block:
// a block removed before its turn in a delivery is not called.
#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace foundation {

/// One posted notification as its observers see it.
struct Notification {
    QString name;
    /// The sender; compared by address only, never dereferenced here. Null when none was given.
    const void* object = nullptr;
    QVariantMap userInfo;
};

class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;
    /// Identifies one registration; 0 is never handed out.
    using ObserverToken = quint64;

    /// The process's shared centre.
    static NotificationCenter& defaultCenter();

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    /// Calls `block` for every notification named `name` (every name when `name` is empty) whose
    /// sender is `object` (any sender when `object` is null). Keep the token to remove it.
    ObserverToken addObserver(const QString& name, const void* object, Block block);
    /// Ends one registration; unknown or already removed tokens are ignored.
    void removeObserver(ObserverToken token);

    /// Delivers a notification to the matching observers before returning.
    void post(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});

private:
    struct Observer;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Observer>> observers_;
    ObserverToken lastToken_ = 0;
};

} // namespace foundation
