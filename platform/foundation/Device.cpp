/*
 * Fills the facts from fixed names and Qt's system information.
 */
#include "platform/foundation/Device.h"

#include <QSysInfo>

namespace foundation {

DeviceFacts Device::system() {
    DeviceFacts facts;
    facts.systemName = QStringLiteral("Linux");
    facts.systemVersion = QSysInfo::productVersion();
    // Qt answers "unknown" when it can't tell the release.
    if (facts.systemVersion == u"unknown")
        facts.systemVersion = QSysInfo::kernelVersion();
    facts.model = QStringLiteral("Desktop");
    return facts;
}

} // namespace foundation
