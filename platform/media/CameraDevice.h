// The machine's cameras as capture devices: the Video4Linux nodes /dev/video*. Tests replace
// what the machine reports (OverridableFacts) to show a camera where there is none.
#pragma once

#include "platform/foundation/OverridableFacts.h"

#include <QStringList>

namespace media {

struct CameraFacts {
    /// The device nodes found.
    QStringList devices;
    /// Whether the program may open them (the member's group membership decides).
    bool readable = false;
};

class CameraDevice : public foundation::OverridableFacts<CameraDevice, CameraFacts> {
public:
    static CameraFacts system();
    /// Whether a camera exists at all; without one the app offers no camera.
    static bool isAvailable() { return !current().devices.isEmpty(); }
};

} // namespace media
