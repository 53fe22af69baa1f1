// The app icon's badge number for the launcher: the com.canonical.Unity.LauncherEntry "Update"
// signal that docks and the KDE task manager read, naming the app by its desktop entry.
// A signal needs no listener, so nothing fails when nobody listens.
#pragma once

#include <QDBusConnection>
#include <QString>

namespace push {

class LauncherBadge {
public:
    static constexpr const char* interface = "com.canonical.Unity.LauncherEntry";
    static constexpr const char* path = "/com/ferrolin/LauncherEntry";

    /// For the app of desktop entry `desktopEntry` (for example "ferrolin.desktop").
    LauncherBadge(const QDBusConnection& connection, const QString& desktopEntry);

    /// Sends the number; 0 hides the badge. Returns whether the signal went out.
    bool setCount(qint64 count);
    QString appUri() const { return u"application://"_qs + desktopEntry_; }

private:
    QDBusConnection connection_;
    QString desktopEntry_;
};

} // namespace push
