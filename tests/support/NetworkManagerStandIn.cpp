/*
 * Plays the network manager's D-Bus object on a private bus, with its properties read from a
 * script that the test can swap at any time. Property reads arrive on a worker thread and take a
 * locked copy of the script. Swapping the script only changes what later reads return; a client
 * that waits for a signal hears of it when announceChange() is called after setScript().
 */
#include "tests/support/NetworkManagerStandIn.h"

#include "platform/net/NetworkManagerClient.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

using net::NetworkManagerClient;

namespace testsupport {

namespace {

const QString networkManagerStandInConnection = QStringLiteral("networkmanager-stand-in");

// The property names are what a client asks for on the bus, so they must stay as spelled. Each
// getter reads the script afresh and nothing is cached here.
class NetworkManagerObjectStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
    Q_PROPERTY(uint State READ state)
    Q_PROPERTY(uint Connectivity READ connectivity)
    Q_PROPERTY(QString PrimaryConnectionType READ primaryConnectionType)
public:
    explicit NetworkManagerObjectStandIn(NetworkManagerStandIn& owner) : owner_(owner) {}

    uint state() const { return owner_.script().state; }
    uint connectivity() const { return owner_.script().connectivity; }
    QString primaryConnectionType() const { return owner_.script().primaryConnectionType; }

private:
    // The owner deletes this object in its destructor, before its own mutex and script go, so the
    // reference stays valid.
    NetworkManagerStandIn& owner_;
};

} // namespace

NetworkManagerStandIn::NetworkManagerStandIn() = default;

NetworkManagerStandIn::~NetworkManagerStandIn() {
    QDBusConnection connection(networkManagerStandInConnection);
    if (published_)
        connection.unregisterService(NetworkManagerClient::serviceName);
    connection.unregisterObject(NetworkManagerClient::managerPath);
    QDBusConnection::disconnectFromBus(networkManagerStandInConnection);
    // The object goes on its own thread, where QtDBus reads it.
    if (QObject* manager = manager_.release(); manager && thread_.isRunning())
        QMetaObject::invokeMethod(
            manager, [manager] { delete manager; }, Qt::BlockingQueuedConnection);
    else
        delete manager;
    thread_.quit();
    thread_.wait();
    // Set only once the bus has given an address, so a start that failed earlier leaves the
    // variable as it was.
    if (!address_.isEmpty())
        qunsetenv(NetworkManagerClient::busAddressEnvironmentKey);
}

bool NetworkManagerStandIn::start() {
    address_ = bus_.start();
    if (address_.isEmpty())
        return false;
    // Points clients that read this variable from now on at the private bus.
    qputenv(NetworkManagerClient::busAddressEnvironmentKey, address_.toUtf8());
    QDBusConnection connection =
        QDBusConnection::connectToBus(address_, networkManagerStandInConnection);
    if (!connection.isConnected())
        return false;
    manager_ = std::make_unique<NetworkManagerObjectStandIn>(*this);
    connection.registerObject(NetworkManagerClient::managerPath, manager_.get(),
                              QDBusConnection::ExportAllProperties);
    thread_.start();
    manager_->moveToThread(&thread_);
    // The name is claimed after the object is registered and moved, so a client that finds the
    // service can read its properties.
    publish(true);
    return true;
}

void NetworkManagerStandIn::publish(bool present) {
    QDBusConnection connection(networkManagerStandInConnection);
    if (present && !published_)
        connection.registerService(NetworkManagerClient::serviceName);
    else if (!present && published_)
        connection.unregisterService(NetworkManagerClient::serviceName);
    published_ = present;
}

void NetworkManagerStandIn::setScript(const Script& script) {
    {
        // Held only for the copy: publish() talks to the bus, and the worker may need the script
        // meanwhile.
        std::lock_guard lock(mutex_);
        script_ = script;
    }
    publish(script.present);
}

NetworkManagerStandIn::Script NetworkManagerStandIn::script() const {
    std::lock_guard lock(mutex_);
    return script_;
}

void NetworkManagerStandIn::announceChange() {
    // One snapshot fills all three values, so the signal cannot mix two scripts.
    const Script now = script();
    QDBusMessage signal =
        QDBusMessage::createSignal(NetworkManagerClient::managerPath,
                                   u"org.freedesktop.DBus.Properties"_qs, u"PropertiesChanged"_qs);
    signal.setArguments({NetworkManagerClient::managerInterface,
                         QVariantMap{{u"State"_qs, now.state},
                                     {u"Connectivity"_qs, now.connectivity},
                                     {u"PrimaryConnectionType"_qs, now.primaryConnectionType}},
                         QStringList()});
    // Sent over the connection that owns the service name, so it reaches clients as coming from
    // that service.
    QDBusConnection(networkManagerStandInConnection).send(signal);
}

} // namespace testsupport

#include "NetworkManagerStandIn.moc"
