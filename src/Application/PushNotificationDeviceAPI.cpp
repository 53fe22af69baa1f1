/*
 * Turns a device token into text and posts it for the signed-in member; the session is read when
 * `registerDevice` runs, so the upload carries the program of that moment.
 */
#include "Application/PushNotificationDeviceAPI.h"

#include "API/APIClientV1.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/Bundle.h"

#include <QVariantList>

namespace ferrolin {

PushNotificationDeviceAPI& PushNotificationDeviceAPI::shared() {
    static PushNotificationDeviceAPI* api =
        new PushNotificationDeviceAPI(APIClientV1::shared(), SessionCache::sharedInstance(),
                                      foundation::Bundle::main().bundleIdentifier());
    return *api;
}

PushNotificationDeviceAPI::PushNotificationDeviceAPI(std::shared_ptr<ZRAPIClientProtocol> client,
                                                     SessionCache& session,
                                                     std::optional<QString> bundleIdentifier)
    : client_(std::move(client)), session_(session),
      bundleIdentifier_(std::move(bundleIdentifier)) {}

QString PushNotificationDeviceAPI::tokenString(const QByteArray& token) {
    // The bytes 0x0A and 0xFF give "0aff"; the leading zero stays, so the text is twice as long as
    // the token.
    return QString::fromLatin1(token.toHex());
}

void PushNotificationDeviceAPI::registerDevice(const QString& token) {
    // Without a bundle identifier nothing is sent either, since the device object could not say
    // which app the token belongs to.
    if (!session_.hasPersistedSession() || !bundleIdentifier_)
        return;
    // A session without a program id sends an empty text; the key itself is present in each
    // upload.
    const QVariantMap device = {
        {u"token"_qs, token},
        {u"app_identifier"_qs, *bundleIdentifier_},
        {u"program_id"_qs, session_.programIdString().value_or(QString())},
        {u"platform"_qs, QString::fromLatin1(platform)},
    };
    // The path doubles as the body's one key, and its value is a list even for a single device.
    const net::RequestParameters body = {{QString::fromLatin1(path), QVariantList{device}}};
    client_->perform(
        u"POST"_qs, QString::fromLatin1(path), ZRAPIClientProtocol::Parameters(body),
        [](const std::optional<QJsonValue>&) {}, [](const std::optional<ZRAPIError>&) {});
}

} // namespace ferrolin
