// The desktop's stand-in for remote notifications, which have no counterpart here.
//
// Registration gives a device token of 32 random bytes, made once and kept owner-only in the
// given state folder; the token file is also what "registered for remote notifications" means,
// so the state outlives restarts as the platform's does. Payloads arrive as JSON texts handed
// to the running app over its single-instance socket (a second start with
// "--push-payload=<JSON object>"); one that is not a JSON object is dropped with a logged
// reason and never its contents. Answers come on a later turn of the event loop.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace push {

class LocalPushService : public QObject {
    Q_OBJECT
public:
    /// The single-instance option that carries a payload.
    static constexpr const char* payloadOption = "push-payload";
    static constexpr const char* tokenFileName = "push-device-token";
    static constexpr int tokenSize = 32;

    explicit LocalPushService(const QString& stateFolder, QObject* parent = nullptr);

    /// Whether a device token was made.
    bool isRegisteredForRemoteNotifications() const;
    /// The desktop asks nobody: `completion` hears "granted" on a later turn.
    void requestAuthorization(int options, std::function<void(bool granted)> completion);
    /// Makes the token when there is none and reports it (didRegister), or why that failed.
    void registerForRemoteNotifications();
    /// Hands over one payload; false (and logged) when it is not a JSON object.
    bool deliver(const QByteArray& json);

Q_SIGNALS:
    void didRegister(const QByteArray& deviceToken);
    void didFailToRegister(const QString& reason);
    void didReceive(const QVariantMap& payload);

private:
    QString tokenPath() const;

    QString stateFolder_;
};

} // namespace push
