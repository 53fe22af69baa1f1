// Tells the service which device token reaches the signed-in member: POST
// "push_notification_devices" on the version-1 client with one device object. Nothing is kept
// about the token; every token handed over is sent again, and the answer is not used. A token
// handed over while nobody is signed in is dropped.
#pragma once

#include "API/ZRAPIClientProtocol.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace ferrolin {

class SessionCache;

class PushNotificationDeviceAPI {
public:
    static constexpr const char* path = "push_notification_devices";
    static constexpr const char* platform = "ios";

    /// On the shared version-1 client, the shared session and the main bundle's identifier;
    /// created on first use, never released.
    static PushNotificationDeviceAPI& shared();

    PushNotificationDeviceAPI(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session,
                              std::optional<QString> bundleIdentifier);
    virtual ~PushNotificationDeviceAPI() = default;

    /// Uploads `token` (the hexadecimal text of the token's bytes) for the session's program.
    virtual void registerDevice(const QString& token);

    /// Each byte as two lower-case hexadecimal digits, in order, without separator.
    static QString tokenString(const QByteArray& token);

private:
    std::shared_ptr<ZRAPIClientProtocol> client_;
    SessionCache& session_;
    std::optional<QString> bundleIdentifier_;
};

} // namespace ferrolin
