/*
 * Broadcasts the badge number as a D-Bus signal that carries the app's URI and a map of
 * properties.
 */
#include "platform/push/LauncherBadge.h"

#include <QDBusMessage>
#include <QVariantMap>

#include <algorithm>

namespace push {

LauncherBadge::LauncherBadge(const QDBusConnection& connection, const QString& desktopEntry)
    : connection_(connection), desktopEntry_(desktopEntry) {}

bool LauncherBadge::setCount(qint64 count) {
    if (!connection_.isConnected())
        return false;
    QDBusMessage signal =
        QDBusMessage::createSignal(QLatin1String(path), QLatin1String(interface), u"Update"_qs);
    // A count of -3 goes out as 0 with count-visible false, and 5 as 5 with true.
    const QVariantMap properties{{u"count"_qs, qint64(std::max<qint64>(count, 0))},
                                 {u"count-visible"_qs, count > 0}};
    signal << appUri() << properties;
    return connection_.send(signal);
}

} // namespace push
