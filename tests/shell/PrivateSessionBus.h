// A D-Bus session bus of the test program's own: a dbus-daemon started before the first test,
// whose address becomes DBUS_SESSION_BUS_ADDRESS (so the app's session-bus users meet it and
// never the member's own bus), and stopped after the last.
#pragma once

#include <QString>

namespace shelltest {

/// The private bus's address; empty when no dbus-daemon could be started.
const QString& privateSessionBusAddress();

} // namespace shelltest
