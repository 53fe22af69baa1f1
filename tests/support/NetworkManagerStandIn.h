// A private D-Bus bus with a scripted stand-in of NetworkManager's manager object on it, for
// tests of the reachability monitor. The bus is a dbus-daemon that this object starts and
// stops; the stand-in answers on its own thread, so the client's blocking question from the
// main thread gets its answer. `start` points the app at the bus through the client's
// environment variable, and the destructor takes the variable away again.
#pragma once

#include "tests/support/PrivateBusDaemon.h"

#include <QString>
#include <QThread>

#include <memory>
#include <mutex>

namespace testsupport {

class NetworkManagerStandIn {
public:
    struct Script {
        bool present = true;
        uint state = 70; // connected, the internet reachable
        uint connectivity = 4;
        QString primaryConnectionType = QStringLiteral("802-11-wireless");
    };

    NetworkManagerStandIn();
    ~NetworkManagerStandIn();

    /// Starts the bus and the stand-in; false when dbus-daemon cannot run.
    bool start();
    /// Takes `script` as the state now, without announcing it.
    void setScript(const Script& script);
    /// Sends PropertiesChanged for the manager's state, as NetworkManager does on a change.
    void announceChange();

    Script script() const;

private:
    void publish(bool present);

    mutable std::mutex mutex_;
    Script script_;
    PrivateBusDaemon bus_;
    QString address_;
    QThread thread_;
    std::unique_ptr<QObject> manager_;
    bool published_ = false;
};

} // namespace testsupport
