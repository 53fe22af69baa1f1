// Facts about the system the app runs on, as the app reports them to the service (the feedback
// mail, the web views' user agent). The screen's facts are ui::Screen's.
//
// Tests replace the facts with setOverride() and go back to the real ones with resetOverride().
#pragma once

#include "platform/foundation/OverridableFacts.h"

#include <QString>

namespace foundation {

struct DeviceFacts {
    /// The operating system's name, e.g. "Linux".
    QString systemName;
    /// The operating system's version, e.g. "12" (the distribution's release).
    QString systemVersion;
    /// The kind of device, e.g. "Desktop".
    QString model;
};

class Device : public OverridableFacts<Device, DeviceFacts> {
public:
    /// What this machine reports, ignoring any override.
    static DeviceFacts system();
};

} // namespace foundation
