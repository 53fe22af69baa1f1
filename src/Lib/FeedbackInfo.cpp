/*
 * Composes the version text and the feedback lines from the main bundle, the device and the
 * session cache. The overload without arguments passes the shared session to the other one, which
 * uses `buildVersion()` for its first line.
 */
#include "Lib/FeedbackInfo.h"

#include "Extensions/Localizable.h"
#include "Lib/SessionCache.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"

namespace ferrolin {

QString FeedbackInfo::buildVersion() {
    const foundation::Bundle bundle = foundation::Bundle::main();
    const std::optional<QString> version = bundle.shortVersion();
    const std::optional<QString> build = bundle.build();
    if (!version || !build)
        qFatal("Failed to create buildVersion string");
    return Localizable::aboutVersion(*version, *build);
}

QStringList FeedbackInfo::infoLines() {
    return infoLines(SessionCache::sharedInstance());
}

QStringList FeedbackInfo::infoLines(const SessionCache& session) {
    const std::optional<QString> bundleIdentifier = foundation::Bundle::main().bundleIdentifier();
    const std::optional<Program>& program = session.program();
    const std::optional<ProgramMembership>& membership = session.programMembership();
    // `program` is tested before `programIdString()` is called through it, so the order matters. A
    // missing program name does not count as missing data: with program id "12" and member 34 the
    // third line becomes " (12, 34)".
    if (!session.appName() || !bundleIdentifier || !program || !membership ||
        !program->programIdString())
        return {QString()};
    const foundation::DeviceFacts device = foundation::Device::current();
    return {
        u"\n\n\n\n"_qs + *session.appName() + u' ' + buildVersion(),
        *bundleIdentifier,
        program->name.value_or(QString()) + u" ("_qs + *program->programIdString() + u", "_qs +
            QString::number(membership->advocateID) + u')',
        device.systemName + u' ' + device.systemVersion + u' ' + device.model,
    };
}

} // namespace ferrolin
