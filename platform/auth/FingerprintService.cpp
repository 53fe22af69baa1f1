#include "platform/auth/FingerprintService.h"

#include "platform/auth/AuthLog.h"
#include "platform/foundation/SystemBus.h"

#include <QDBusMessage>
#include <QDBusObjectPath>

namespace auth {

namespace {

const QString fingerprintBusName = QStringLiteral("ferrolin-fingerprint");

AuthError notAvailable(const QString& why) {
    return AuthError(AuthErrorCode::biometryNotAvailable, why);
}

QDBusMessage callReader(const QString& path, const QString& interface, const QString& method,
                        const QVariantList& arguments = {}) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(FingerprintService::serviceName, path, interface, method);
    message.setArguments(arguments);
    return FingerprintService::bus().call(message, QDBus::Block, FingerprintService::callTimeoutMs);
}

} // namespace

QDBusConnection FingerprintService::bus() {
    return foundation::systemBus(busAddressEnvironmentKey, fingerprintBusName);
}

std::variant<QString, AuthError> FingerprintService::defaultDevice() {
    if (!bus().isConnected())
        return notAvailable(QStringLiteral("The bus of the fingerprint service is not reachable"));
    const QDBusMessage reply = callReader(managerPath, managerInterface, u"GetDefaultDevice"_qs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        qCDebug(authLog) << "no fingerprint reader:" << reply.errorName();
        return notAvailable(QStringLiteral("No fingerprint reader is available"));
    }
    const QString path = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    if (path.isEmpty() || path == u"/"_qs)
        return notAvailable(QStringLiteral("No fingerprint reader is available"));
    return path;
}

std::optional<AuthError> FingerprintService::enrolmentError(const QString& device) {
    const QDBusMessage reply =
        callReader(device, deviceInterface, u"ListEnrolledFingers"_qs, {QString()});
    if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1 &&
        !reply.arguments().constFirst().toStringList().isEmpty())
        return std::nullopt;
    if (reply.type() == QDBusMessage::ReplyMessage ||
        reply.errorName() == u"net.reactivated.Fprint.Error.NoEnrolledPrints"_qs)
        return AuthError(AuthErrorCode::biometryNotEnrolled,
                         QStringLiteral("No fingerprint is enrolled"));
    qCDebug(authLog) << "the fingerprint reader does not answer:" << reply.errorName();
    return notAvailable(QStringLiteral("The fingerprint reader does not answer"));
}

} // namespace auth
