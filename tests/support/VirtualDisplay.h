// A display of its own for a test that runs the app in a real X window: an Xvfb server on the
// first free display number, stopped with the test. The windows on it are read with xdotool.
// Machines without the two (scripts/setup installs them) cannot run such a test; it skips.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

class VirtualDisplay {
public:
    /// Starts the server; `isRunning()` tells whether it did.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// Whether Xvfb and xdotool are installed.
    static bool isAvailable();
    bool isRunning() const { return !name_.isEmpty(); }
    /// The display's name for the DISPLAY variable (":N").
    QString name() const { return name_; }
    /// The ids of the top-level windows of process `pid` that are shown, in xdotool's order.
    QStringList shownWindowsOf(qint64 pid) const;

private:
    QProcess server_;
    QString name_;
};

} // namespace testsupport
