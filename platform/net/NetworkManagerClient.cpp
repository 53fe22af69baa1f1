/*
 * Reads NetworkManager's state over D-Bus, either once or continuously. query blocks for one
 * answer; start subscribes to property changes and then asks without blocking. A change signal
 * serves only as a prompt: it leads to requestState, which fetches the properties afresh and gives
 * the result to the handler. Both ways send the same message and read the reply through
 * networkManagerStateFrom, so a failed call is an empty optional in either.
 */
#include "platform/net/NetworkManagerClient.h"

#include "platform/foundation/SystemBus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace net {

namespace {

const QString networkManagerBusName = QStringLiteral("ferrolin-networkmanager");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// One GetAll brings the state, connectivity and connection type in a single reply, where separate
// calls could straddle a change.
QDBusMessage networkManagerPropertiesQuery() {
    QDBusMessage message = QDBusMessage::createMethodCall(
        NetworkManagerClient::serviceName, NetworkManagerClient::managerPath, propertiesInterface,
        QStringLiteral("GetAll"));
    message.setArguments({NetworkManagerClient::managerInterface});
    return message;
}

// Reads a GetAll answer; nothing when it is not one, or its numbers are missing or of the
// wrong type (a NetworkManager that cannot tell).
std::optional<NetworkManagerClient::State> networkManagerStateFrom(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    const QVariant argument = reply.arguments().constFirst();
    // QtDBus delivers the property dictionary still marshalled, as a QDBusArgument, so it has to
    // be streamed into a map.
    if (!argument.canConvert<QDBusArgument>())
        return std::nullopt;
    QVariantMap properties;
    argument.value<QDBusArgument>() >> properties;
    const QVariant state = properties.value(QStringLiteral("State"));
    const QVariant connectivity = properties.value(QStringLiteral("Connectivity"));
    // The types are checked first because toUInt turns a missing value into 0, which would pass
    // for an answer.
    if (state.metaType().id() != QMetaType::UInt || connectivity.metaType().id() != QMetaType::UInt)
        return std::nullopt;
    // A missing connection type is no failure: it becomes an empty string.
    return NetworkManagerClient::State{
        state.toUInt(), connectivity.toUInt(),
        properties.value(QStringLiteral("PrimaryConnectionType")).toString()};
}

} // namespace

QDBusConnection NetworkManagerClient::bus() {
    return foundation::systemBus(busAddressEnvironmentKey, networkManagerBusName);
}

std::optional<NetworkManagerClient::State> NetworkManagerClient::query() {
    QDBusConnection connection = bus();
    if (!connection.isConnected())
        return std::nullopt;
    // The calling thread waits here for up to callTimeoutMs. A time-out or a D-Bus error comes
    // back as an error message, which reads as no state.
    return networkManagerStateFrom(
        connection.call(networkManagerPropertiesQuery(), QDBus::Block, callTimeoutMs));
}

NetworkManagerClient::NetworkManagerClient(StateHandler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {}

NetworkManagerClient::~NetworkManagerClient() {
    // listening_ is assigned only after connection_ is set, so the connection exists here. The
    // arguments must match those given to connect in start.
    if (listening_)
        connection_->disconnect(QString(), managerPath, propertiesInterface,
                                QStringLiteral("PropertiesChanged"), this,
                                SLOT(propertiesChanged(QDBusMessage)));
}

bool NetworkManagerClient::start() {
    connection_ = bus();
    if (!connection_->isConnected())
        return false;
    // Any sender: naming the service would have QtDBus look its owner up with a blocking call.
    // A signal from elsewhere only makes the client ask NetworkManager itself again.
    listening_ = connection_->connect(QString(), managerPath, propertiesInterface,
                                      QStringLiteral("PropertiesChanged"), this,
                                      SLOT(propertiesChanged(QDBusMessage)));
    // Asked after subscribing, so that a change between the two steps still raises a signal.
    requestState();
    return true;
}

void NetworkManagerClient::propertiesChanged(const QDBusMessage& message) {
    // The first argument names the interface whose properties changed; a signal without arguments
    // gives an empty string and is ignored.
    if (message.arguments().value(0).toString() == managerInterface)
        requestState();
}

void NetworkManagerClient::requestState() {
    // The client is both the watcher's parent and the context of the connection, so destroying it
    // drops a pending answer and the lambda cannot run on a dead object.
    auto* watcher =
        new QDBusPendingCallWatcher(connection_->asyncCall(networkManagerPropertiesQuery()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                // The watcher is still emitting its signal here, so its deletion waits for the
                // event loop.
                finished->deleteLater();
                if (handler_)
                    handler_(networkManagerStateFrom(finished->reply()));
            });
}

} // namespace net
