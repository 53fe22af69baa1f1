#include "platform/media/Camera.h"

#include "platform/foundation/PluginLibrary.h"
#include "platform/media/CameraDevice.h"
#include "platform/media/StandInCamera.h"

#include <atomic>

namespace media {

namespace {

std::atomic_bool standIn{false};

} // namespace

bool Camera::isAvailable() {
    return CameraDevice::isAvailable();
}

std::unique_ptr<CameraCapture> Camera::makeCapture(CameraCaptureClient& client, QString* error) {
    if (standIn)
        return std::make_unique<StandInCamera>(client);
    auto* factory = foundation::PluginLibrary::load<CameraCaptureFactory>(
        QString::fromLatin1(CameraCaptureFactory::pluginName), error);
    return factory ? factory->makeCapture(client) : nullptr;
}

void Camera::installStandIn() {
    standIn = true;
    CameraDevice::setOverride(CameraFacts{{QStringLiteral("stand-in camera")}, true});
}

void Camera::removeStandIn() {
    standIn = false;
    CameraDevice::resetOverride();
}

bool Camera::standInInstalled() {
    return standIn;
}

} // namespace media
