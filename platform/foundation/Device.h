// Facts about the device the app runs on, as the app reports them to the service (screen width
// in image requests, the feedback mail, the web views' user agent).
//
// On the desktop the "screen" is the app's phone-sized window: 375 x 667 points, drawn at the
// primary monitor's device pixel ratio. Tests replace the facts with setOverride() and go back
// to the real ones with resetOverride().
#pragma once

#include <QSizeF>
#include <QString>

namespace foundation {

struct DeviceFacts {
    /// The operating system's name, e.g. "Linux".
    QString systemName;
    /// The operating system's version, e.g. "12" (the distribution's release).
    QString systemVersion;
    /// The kind of device, e.g. "Desktop".
    QString model;
    /// The main screen's size in points.
    QSizeF screenSize;
    /// Pixels per point of the main screen.
    double screenScale = 1.0;
    /// The main screen's width in physical pixels.
    int nativeWidth = 0;
};

class Device {
public:
    /// The facts in force: the override when one is set, else what this machine reports.
    static DeviceFacts current();
    /// What this machine reports, ignoring any override.
    static DeviceFacts system();

    static void setOverride(const DeviceFacts& facts);
    static void resetOverride();
};

} // namespace foundation
