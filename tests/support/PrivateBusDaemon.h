// A dbus-daemon of a test's own, on which stand-ins of the desktop's services answer; it stops
// with this object.
#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

class PrivateBusDaemon {
public:
    PrivateBusDaemon() = default;
    ~PrivateBusDaemon();
    PrivateBusDaemon(const PrivateBusDaemon&) = delete;
    PrivateBusDaemon& operator=(const PrivateBusDaemon&) = delete;

    /// Starts the daemon; its address, or empty when dbus-daemon cannot run.
    QString start();

private:
    QProcess daemon_;
};

} // namespace testsupport
