// The other side of the app's D-Bus conversations, for tests on the private bus: a notification
// server that takes each notification and gives it the next id, and a launcher that records
// the badge updates it hears.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace shelltest {

/// The notification server stand-in: takes each notification and gives it the next id.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        QString appName, summary, body;
        QStringList actions;
    };
    QList<Shown> shown;

public slots:
    uint Notify(const QString& appName, uint, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap&, int) {
        shown.append({appName, summary, body, actions});
        return uint(shown.size());
    }

signals:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);
};

/// What the launcher hears.
class LauncherListener : public QObject {
    Q_OBJECT
public:
    QList<std::pair<QString, QVariantMap>> updates;
public slots:
    void update(const QString& appUri, const QVariantMap& properties) {
        updates.append({appUri, properties});
    }
};

} // namespace shelltest
