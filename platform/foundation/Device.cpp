#include "platform/foundation/Device.h"

#include "platform/foundation/FactsOverride.h"

#include <QSysInfo>

namespace foundation {

namespace {

FactsOverride<DeviceFacts>& deviceOverride() {
    static FactsOverride<DeviceFacts> slot;
    return slot;
}

} // namespace

DeviceFacts Device::system() {
    DeviceFacts facts;
    facts.systemName = QStringLiteral("Linux");
    facts.systemVersion = QSysInfo::productVersion();
    if (facts.systemVersion == u"unknown")
        facts.systemVersion = QSysInfo::kernelVersion();
    facts.model = QStringLiteral("Desktop");
    return facts;
}

DeviceFacts Device::current() {
    if (const std::optional<DeviceFacts> facts = deviceOverride().get())
        return *facts;
    return system();
}

void Device::setOverride(const DeviceFacts& facts) {
    deviceOverride().set(facts);
}

void Device::resetOverride() {
    deviceOverride().reset();
}

} // namespace foundation
