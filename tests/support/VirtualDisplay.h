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
    /// Stops the server, as a display goes away under the programs on it.
    void stop();
    /// Gives `window` the keyboard and presses `keys` (xdotool key names: "Return", "ctrl+a")
    /// one after the other, as a member does; false when xdotool failed.
    bool pressKeys(const QString& window, const QStringList& keys) const;
    /// Gives `window` the keyboard and types `text`; false when xdotool failed.
    bool type(const QString& window, const QString& text) const;
    /// The ids of the top-level windows of process `pid` that are shown, in xdotool's order.
    QStringList shownWindowsOf(qint64 pid) const;

private:
    /// Runs xdotool with `arguments` on this display; false when it failed.
    bool xdotool(const QStringList& arguments, QByteArray* output = nullptr) const;

    QProcess server_;
    QString name_;
};

} // namespace testsupport
