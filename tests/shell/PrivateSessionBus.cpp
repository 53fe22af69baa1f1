/*
 * Runs a dbus-daemon as a child process around the whole test program, through a Google Test
 * environment that a static initializer registers. SetUp writes a configuration into a temporary
 * folder, starts the daemon on it, then reads the address it prints and exports it for later
 * session-bus connections. The address lives in a static shared with the public accessor and stays
 * empty if any step of SetUp gives up.
 */
#include "tests/shell/PrivateSessionBus.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace shelltest {

namespace {

class PrivateSessionBus : public ::testing::Environment {
public:
    void SetUp() override {
        const QString config =
            u"<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
            u"Configuration 1.0//EN\" "
            u"\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
            u"<busconfig><type>session</type><listen>unix:dir="_qs +
            folder.path() +
            u"</listen><policy context=\"default\"><allow send_destination=\"*\" "
            u"eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
            u"</policy></busconfig>"_qs;
        QFile file(folder.path() + u"/bus.conf"_qs);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(config.toUtf8());
        file.close();
        // With --nofork the daemon remains the direct child, so TearDown's kill reaches it; its
        // address goes to standard output, where readLine finds it.
        daemon.start(u"dbus-daemon"_qs, {u"--nofork"_qs, u"--print-address=1"_qs,
                                         u"--config-file="_qs + file.fileName()});
        if (!daemon.waitForStarted(5000) || !daemon.waitForReadyRead(5000))
            return;
        address() = QString::fromUtf8(daemon.readLine().trimmed());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address().toUtf8());
    }
    void TearDown() override {
        daemon.kill();
        daemon.waitForFinished(2000);
    }
    // Allocated once and not destroyed, so returned references stay valid during static
    // destruction.
    static QString& address() {
        static QString* value = new QString();
        return *value;
    }

private:
    QTemporaryDir folder;
    QProcess daemon;
};

const auto* registeredBus = ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);

} // namespace

const QString& privateSessionBusAddress() {
    (void)registeredBus;
    return PrivateSessionBus::address();
}

} // namespace shelltest
