// The desktop's network manager: NetworkManager on D-Bus.
//
// NetworkManager keeps, on its one manager object, its overall state, whether it found the
// internet (its connectivity check) and the type of the primary connection, and announces
// changes to them with the standard PropertiesChanged signal. It lives on the system bus; a test
// points the layer at a private bus through the environment variable below, which nothing else
// sets.
//
// A client asks without blocking and again after every change it hears of; `query` is the one
// blocking question, with a short time-out, for when no client runs. Main thread only.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QDBusMessage;

namespace net {

class NetworkManagerClient : public QObject {
    Q_OBJECT
public:
    static constexpr const char* busAddressEnvironmentKey = "FERROLIN_NETWORKMANAGER_BUS_ADDRESS";
    static inline const QString serviceName = QStringLiteral("org.freedesktop.NetworkManager");
    static inline const QString managerPath = QStringLiteral("/org/freedesktop/NetworkManager");
    static inline const QString managerInterface = QStringLiteral("org.freedesktop.NetworkManager");
    /// Milliseconds a question waits for NetworkManager.
    static constexpr int callTimeoutMs = 500;

    /// What NetworkManager says of the network (its own numbers: NM_STATE_*, NM_CONNECTIVITY_*).
    struct State {
        uint state = 0;
        uint connectivity = 0;
        /// The connection type's setting name ("802-11-wireless", "gsm", ...); empty when none.
        QString primaryConnectionType;
    };
    using StateHandler = std::function<void(const std::optional<State>&)>;

    /// The bus NetworkManager answers on: the one at the environment's address, else the
    /// system bus.
    static QDBusConnection bus();
    /// The state now, or nothing when NetworkManager does not answer within the time-out.
    static std::optional<State> query();

    /// `handler` receives every answer to the client's questions, in order: the state, or
    /// nothing when NetworkManager does not answer.
    explicit NetworkManagerClient(StateHandler handler, QObject* parent = nullptr);
    ~NetworkManagerClient() override;

    /// Asks for the state and listens for changes; false when the bus cannot be reached.
    bool start();

private Q_SLOTS:
    void propertiesChanged(const QDBusMessage& message);

private:
    void requestState();

    StateHandler handler_;
    /// The bus the client started on, asked and listened to until it goes.
    std::optional<QDBusConnection> connection_;
    bool listening_ = false;
};

} // namespace net
