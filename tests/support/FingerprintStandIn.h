// A private D-Bus bus with a scripted stand-in of fprintd on it, for tests of the fingerprint
// reader client. The bus is a dbus-daemon that this object starts and stops; the stand-in
// answers on its own thread, so the client's blocking queries from the main thread get their
// answers. `start` points the app at the bus through the reader client's environment variable.
//
// The script says whether the service is there at all, whether it has a reader, which fingers
// are enrolled, and what each verification answers: "verify-match", "verify-no-match", any
// other status, or "" for no answer at all (the client then times out).
#pragma once

#include "tests/support/PrivateBusDaemon.h"

#include <QStringList>
#include <QThread>

#include <memory>
#include <mutex>

namespace testsupport {

class FingerprintStandIn {
public:
    struct Script {
        bool present = true;
        bool hasDevice = true;
        QStringList enrolledFingers{QStringLiteral("right-index-finger")};
        /// One result per verification, in order; when used up, `laterResult` answers.
        QStringList verifyResults;
        QString laterResult = QStringLiteral("verify-match");
        /// The D-Bus error name with which Claim fails; "" claims.
        QString claimError;
    };

    /// The process's stand-in, started on first use and stopped by `stopShared` (or at exit).
    static FingerprintStandIn& shared();
    static void stopShared();

    FingerprintStandIn();
    ~FingerprintStandIn();

    /// Starts the bus and the stand-in; false when dbus-daemon cannot run.
    bool start();
    /// Whether the bus runs with the stand-in on it.
    bool isStarted() const { return !address_.isEmpty(); }
    void setScript(const Script& script);
    /// The reader's calls so far ("Claim", "VerifyStart any", "VerifyStop", "Release").
    QStringList calls() const;
    void clearCalls();

    // Read by the stand-in's objects on their thread.
    Script script() const;
    void record(const QString& call);
    /// The next verification's result.
    QString takeVerifyResult();

private:
    void publish(bool present);

    mutable std::mutex mutex_;
    Script script_;
    QStringList calls_;
    PrivateBusDaemon bus_;
    QString address_;
    QThread thread_;
    std::unique_ptr<QObject> manager_;
    std::unique_ptr<QObject> device_;
    bool published_ = false;
};

} // namespace testsupport
