/*
 * Exports two QObjects as the manager and the device of the fingerprint service and answers their
 * D-Bus calls from a script that the test sets. The objects live on a worker thread, while the
 * test's thread swaps the script and reads the recorded calls; one mutex guards both. start()
 * brings up the bus, the connection, the objects, the thread and lastly the service name, and the
 * destructor withdraws that name first. One shared instance is made on demand and ended by a
 * GoogleTest environment.
 */
#include "tests/support/FingerprintStandIn.h"

#include "platform/auth/FingerprintService.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QTimer>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Qt keeps connections by name, so each QDBusConnection built from this name is a handle to the
// one that start() opened. Two instances running at once would share it.
const QString standInConnectionName = QStringLiteral("fprintd-stand-in");
const QString standInDevicePath = QStringLiteral("/net/reactivated/Fprint/Device/0");

// The class info sets the D-Bus interface and the slot names become its method names, so renaming
// a slot changes what the client can call.
class FprintManagerStandIn : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Manager")
public:
    explicit FprintManagerStandIn(FingerprintStandIn& owner) : owner_(owner) {}

public slots:
    QDBusObjectPath GetDefaultDevice() {
        if (!owner_.script().hasDevice) {
            // An error reply takes the place of the normal one, so the empty path returned next is
            // not sent.
            sendErrorReply(u"net.reactivated.Fprint.Error.NoSuchDevice"_qs, u"No devices"_qs);
            return {};
        }
        return QDBusObjectPath(standInDevicePath);
    }

private:
    FingerprintStandIn& owner_;
};

class FprintDeviceStandIn : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Device")
public:
    explicit FprintDeviceStandIn(FingerprintStandIn& owner) : owner_(owner) {}

public slots:
    QStringList ListEnrolledFingers(const QString&) {
        // One copy serves both the check and the answer, so a setScript() in between cannot make
        // them disagree.
        const QStringList fingers = owner_.script().enrolledFingers;
        if (fingers.isEmpty())
            sendErrorReply(u"net.reactivated.Fprint.Error.NoEnrolledPrints"_qs, u"None"_qs);
        return fingers;
    }
    void Claim(const QString&) {
        owner_.record(u"Claim"_qs);
        const QString error = owner_.script().claimError;
        if (!error.isEmpty())
            sendErrorReply(error, u"Claim refused"_qs);
    }
    void Release() { owner_.record(u"Release"_qs); }
    void VerifyStart(const QString& finger) {
        owner_.record(u"VerifyStart "_qs + finger);
        const QString result = owner_.takeVerifyResult();
        if (result.isEmpty())
            return; // no verdict ever comes
        // The signal waits for the next turn of this thread's event loop, so the reply to
        // VerifyStart goes out before the verdict.
        QTimer::singleShot(0, this, [this, result] { emit VerifyStatus(result, true); });
    }
    void VerifyStop() { owner_.record(u"VerifyStop"_qs); }

signals:
    void VerifyStatus(const QString& result, bool done);

private:
    FingerprintStandIn& owner_;
};

// Gives the pointer itself by reference, so shared() can fill it and stopShared() can clear it.
FingerprintStandIn*& sharedStandIn() {
    static FingerprintStandIn* standIn = nullptr;
    return standIn;
}

// The bus ends with the test program, before the application object goes.
class FingerprintStandInEnvironment : public ::testing::Environment {
public:
    void TearDown() override { FingerprintStandIn::stopShared(); }
};
// Registered during static initialisation, before the tests run; GoogleTest owns and deletes the
// environment.
const auto* fingerprintStandInEnvironment =
    ::testing::AddGlobalTestEnvironment(new FingerprintStandInEnvironment);

} // namespace

FingerprintStandIn& FingerprintStandIn::shared() {
    (void)fingerprintStandInEnvironment;
    FingerprintStandIn*& standIn = sharedStandIn();
    // A failed start still leaves the object in place, so later calls return it without trying
    // again.
    if (!standIn) {
        standIn = new FingerprintStandIn();
        standIn->start();
    }
    return *standIn;
}

void FingerprintStandIn::stopShared() {
    delete sharedStandIn();
    // Cleared so that a later shared() builds a new one and a second stop deletes only null.
    sharedStandIn() = nullptr;
}

FingerprintStandIn::FingerprintStandIn() = default;

FingerprintStandIn::~FingerprintStandIn() {
    QDBusConnection connection(standInConnectionName);
    if (published_)
        connection.unregisterService(auth::FingerprintService::serviceName);
    connection.unregisterObject(auth::FingerprintService::managerPath);
    connection.unregisterObject(standInDevicePath);
    QDBusConnection::disconnectFromBus(standInConnectionName);
    // The objects go on their own thread, where QtDBus watches them.
    for (std::unique_ptr<QObject>* object : {&manager_, &device_}) {
        QObject* raw = object->release();
        // The blocking call needs the worker's event loop, so it comes before quit() below, and it
        // would deadlock if the destructor ran on that worker thread. Without a running thread the
        // object is deleted here.
        if (raw && thread_.isRunning())
            QMetaObject::invokeMethod(
                raw, [raw] { delete raw; }, Qt::BlockingQueuedConnection);
        else
            delete raw;
    }
    thread_.quit();
    thread_.wait();
}

bool FingerprintStandIn::start() {
    address_ = bus_.start();
    if (address_.isEmpty())
        return false;
    qputenv(auth::FingerprintService::busAddressEnvironmentKey, address_.toUtf8());
    QDBusConnection connection = QDBusConnection::connectToBus(address_, standInConnectionName);
    if (!connection.isConnected())
        return false;
    manager_ = std::make_unique<FprintManagerStandIn>(*this);
    device_ = std::make_unique<FprintDeviceStandIn>(*this);
    const auto exported = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals;
    connection.registerObject(auth::FingerprintService::managerPath, manager_.get(), exported);
    connection.registerObject(standInDevicePath, device_.get(), exported);
    // Calls reach the objects on their own thread, so the client's blocking queries from the
    // main thread are answered.
    thread_.start();
    manager_->moveToThread(&thread_);
    device_->moveToThread(&thread_);
    // Comes last, so that a client that sees the service name also finds the objects behind it.
    publish(true);
    return true;
}

// Acts only on a change: `published_` remembers whether the name is held, so repeated calls with
// the same value leave the bus alone. It works on the connection from start().
void FingerprintStandIn::publish(bool present) {
    QDBusConnection connection(standInConnectionName);
    if (present && !published_)
        connection.registerService(auth::FingerprintService::serviceName);
    else if (!present && published_)
        connection.unregisterService(auth::FingerprintService::serviceName);
    published_ = present;
}

void FingerprintStandIn::setScript(const Script& script) {
    {
        std::lock_guard lock(mutex_);
        script_ = script;
    }
    // Runs after the lock is released, so the worker can still read the script while the name
    // changes on the bus.
    publish(script.present);
}

FingerprintStandIn::Script FingerprintStandIn::script() const {
    std::lock_guard lock(mutex_);
    return script_;
}

QStringList FingerprintStandIn::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void FingerprintStandIn::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void FingerprintStandIn::record(const QString& call) {
    std::lock_guard lock(mutex_);
    calls_ << call;
}

// Uses up the script as it goes: with `verifyResults` {"verify-no-match"} and `laterResult`
// "verify-match", the first verification fails and each later one matches, until setScript() puts
// in a new list.
QString FingerprintStandIn::takeVerifyResult() {
    std::lock_guard lock(mutex_);
    if (!script_.verifyResults.isEmpty())
        return script_.verifyResults.takeFirst();
    return script_.laterResult;
}

} // namespace testsupport

#include "FingerprintStandIn.moc"
