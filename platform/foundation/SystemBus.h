// The system D-Bus, or the bus at the address an environment variable names instead (tests
// start private buses with stand-ins of system services). Header-only: only the layers that
// link Qt D-Bus include it.
#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QString>

namespace foundation {

/// The bus at the address in `addressVariable`, or the system bus when it is unset. The
/// connection is named `connectionPrefix` plus the address: connectToBus hands back the
/// connection of that name on later calls, so a changed address reaches the new bus.
inline QDBusConnection systemBus(const char* addressVariable, const QString& connectionPrefix) {
    const QByteArray address = qgetenv(addressVariable);
    if (address.isEmpty())
        return QDBusConnection::systemBus();
    return QDBusConnection::connectToBus(QString::fromUtf8(address),
                                         connectionPrefix + QString::fromUtf8(address));
}

} // namespace foundation
