#include "platform/auth/AuthContext.h"

#include "platform/auth/AuthLog.h"
#include "platform/auth/FingerprintLockout.h"
#include "platform/auth/FingerprintService.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace auth {

namespace {

AuthError readerStopped(const QString& why) {
    return AuthError(AuthErrorCode::systemCancel, why);
}

} // namespace

AuthContext::AuthContext() {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        finish(readerStopped(u"The fingerprint reader gave no verdict in time"_qs));
    });
}

AuthContext::~AuthContext() {
    invalidate();
}

bool AuthContext::canEvaluatePolicy(Policy policy, std::optional<AuthError>* error) {
    biometryType_ = BiometryType::none;
    std::optional<AuthError> failure;
    const std::variant<QString, AuthError> device = FingerprintService::defaultDevice();
    if (const AuthError* noDevice = std::get_if<AuthError>(&device))
        failure = *noDevice;
    else
        failure = FingerprintService::enrolmentError(std::get<QString>(device));
    if (!failure && FingerprintLockout::shared().isLockedOut())
        failure = AuthError(AuthErrorCode::biometryLockout,
                            u"Too many failed attempts with the fingerprint reader"_qs);
    if (failure && policy == Policy::deviceOwnerAuthentication)
        failure = AuthError(AuthErrorCode::passcodeNotSet, u"This device has no passcode"_qs);
    if (failure) {
        if (error)
            *error = failure;
        return false;
    }
    device_ = std::get<QString>(device);
    biometryType_ = BiometryType::touchID;
    return true;
}

void AuthContext::evaluatePolicy(Policy policy, const QString& reason, Reply reply) {
    const auto answerLater = [&reply](const AuthError& error) {
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [reply, error] { reply(false, error); });
    };
    if (reply_) {
        answerLater(readerStopped(u"Another check is running"_qs));
        return;
    }
    std::optional<AuthError> error;
    if (!canEvaluatePolicy(policy, &error)) {
        answerLater(*error);
        return;
    }
    qCDebug(authLog) << "verifying a fingerprint:" << reason;
    reply_ = std::move(reply);
    timeout_.start(timeoutMs_);
    FingerprintService::bus().connect(FingerprintService::serviceName, device_,
                                      FingerprintService::deviceInterface, u"VerifyStatus"_qs, this,
                                      SLOT(verifyStatus(QString, bool)));
    callDevice(u"Claim"_qs, {QString()}, &AuthContext::claimed);
}

void AuthContext::callDevice(const QString& method, const QVariantList& arguments,
                             void (AuthContext::*answered)(const QDBusMessage&)) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        FingerprintService::serviceName, device_, FingerprintService::deviceInterface, method);
    message.setArguments(arguments);
    callPending_ = true;
    auto* watcher = new QDBusPendingCallWatcher(
        FingerprintService::bus().asyncCall(message, FingerprintService::callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, answered] {
        watcher->deleteLater();
        (this->*answered)(watcher->reply());
    });
}

void AuthContext::claimed(const QDBusMessage& reply) {
    callPending_ = false;
    claimed_ = reply.type() == QDBusMessage::ReplyMessage;
    if (!claimed_)
        finish(readerStopped(u"The fingerprint reader is busy"_qs));
    else if (reply_)
        callDevice(u"VerifyStart"_qs, {u"any"_qs}, &AuthContext::started);
    else
        releaseReader(); // the check ended while the claim was under way
}

void AuthContext::started(const QDBusMessage& reply) {
    callPending_ = false;
    verifying_ = reply.type() == QDBusMessage::ReplyMessage;
    if (!verifying_)
        finish(readerStopped(u"The fingerprint reader did not start"_qs));
    else if (!reply_)
        releaseReader(); // the verdict came before the answer to the start
}

void AuthContext::verifyStatus(const QString& result, bool done) {
    if (!reply_)
        return;
    if (result == u"verify-match"_qs) {
        FingerprintLockout::shared().recordMatch();
        finish(std::nullopt);
    } else if (result == u"verify-no-match"_qs) {
        FingerprintLockout::shared().recordFailedMatch();
        finish(AuthError(AuthErrorCode::authenticationFailed, u"The finger did not match"_qs));
    } else if (done) {
        finish(readerStopped(u"The fingerprint reader stopped: "_qs + result));
    }
    // Anything else (retry the scan, finger not centred) waits for the next status.
}

void AuthContext::finish(const std::optional<AuthError>& error) {
    if (!reply_)
        return;
    Reply reply = std::move(reply_);
    reply_ = nullptr;
    timeout_.stop();
    FingerprintService::bus().disconnect(FingerprintService::serviceName, device_,
                                         FingerprintService::deviceInterface, u"VerifyStatus"_qs,
                                         this, SLOT(verifyStatus(QString, bool)));
    releaseReader();
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [reply, error] { reply(!error.has_value(), error); });
}

void AuthContext::releaseReader() {
    // With a call under way, its answer releases the reader, so stop and release keep order.
    if (callPending_)
        return;
    const auto send = [this](const QString& method) {
        FingerprintService::bus().asyncCall(QDBusMessage::createMethodCall(
            FingerprintService::serviceName, device_, FingerprintService::deviceInterface, method));
    };
    if (verifying_)
        send(u"VerifyStop"_qs);
    if (claimed_)
        send(u"Release"_qs);
    verifying_ = false;
    claimed_ = false;
}

} // namespace auth
