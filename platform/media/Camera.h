// The camera the app captures with: the machine's default camera through the media plugin, or,
// while one is installed, the stand-in camera (tests and the contact sheet: this machine has
// no camera). The stand-in also counts as the machine's camera device, so the permission gate
// and the picker's camera button see it as they would a real one.
#pragma once

#include "platform/media/CameraCapture.h"

namespace media {

class Camera {
public:
    Camera() = delete;

    /// Whether a camera exists to capture with.
    static bool isAvailable();
    /// A capture on the camera in use; null, with the reason in `error`, when the media
    /// plugin cannot be loaded.
    static std::unique_ptr<CameraCapture> makeCapture(CameraCaptureClient& client,
                                                      QString* error = nullptr);

    static void installStandIn();
    static void removeStandIn();
    static bool standInInstalled();
};

} // namespace media
