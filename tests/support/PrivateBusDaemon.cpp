/*
 * Runs dbus-daemon as a child process and hands back the address it prints on standard output.
 */
#include "tests/support/PrivateBusDaemon.h"

namespace testsupport {

PrivateBusDaemon::~PrivateBusDaemon() {
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        daemon_.waitForFinished(2000);
    }
}

QString PrivateBusDaemon::start() {
    daemon_.start(u"dbus-daemon"_qs, {u"--session"_qs, u"--nofork"_qs, u"--print-address=1"_qs});
    if (!daemon_.waitForStarted(5000))
        return {};
    // Output may arrive in pieces, so this loops until a whole line is buffered.
    while (!daemon_.canReadLine()) {
        if (!daemon_.waitForReadyRead(5000))
            return {};
    }
    return QString::fromUtf8(daemon_.readLine()).trimmed();
}

} // namespace testsupport
