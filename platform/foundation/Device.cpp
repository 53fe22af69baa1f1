#include "platform/foundation/Device.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#include <cmath>
#include <mutex>
#include <optional>

namespace foundation {

namespace {

// The default window of the app, in points.
constexpr double screenWidthPoints = 375;
constexpr double screenHeightPoints = 667;

struct OverrideSlot {
    std::mutex mutex;
    std::optional<DeviceFacts> facts;
};

OverrideSlot& overrideSlot() {
    static OverrideSlot slot;
    return slot;
}

double primaryScreenScale() {
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application || !QGuiApplication::primaryScreen())
        return 1.0;
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

} // namespace

DeviceFacts Device::system() {
    DeviceFacts facts;
    facts.systemName = QStringLiteral("Linux");
    facts.systemVersion = QSysInfo::productVersion();
    if (facts.systemVersion == u"unknown")
        facts.systemVersion = QSysInfo::kernelVersion();
    facts.model = QStringLiteral("Desktop");
    facts.screenSize = QSizeF(screenWidthPoints, screenHeightPoints);
    facts.screenScale = primaryScreenScale();
    facts.nativeWidth = static_cast<int>(std::floor(screenWidthPoints * facts.screenScale));
    return facts;
}

DeviceFacts Device::current() {
    {
        OverrideSlot& slot = overrideSlot();
        std::lock_guard lock(slot.mutex);
        if (slot.facts)
            return *slot.facts;
    }
    return system();
}

void Device::setOverride(const DeviceFacts& facts) {
    OverrideSlot& slot = overrideSlot();
    std::lock_guard lock(slot.mutex);
    slot.facts = facts;
}

void Device::resetOverride() {
    OverrideSlot& slot = overrideSlot();
    std::lock_guard lock(slot.mutex);
    slot.facts.reset();
}

} // namespace foundation
