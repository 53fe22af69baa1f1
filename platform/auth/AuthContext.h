// One authentication of the device's owner, on the desktop's fingerprint reader.
//
// A context first says whether a policy can be evaluated (a reader with an enrolled finger, no
// lock-out) and which biometry it found, then evaluates: it claims the reader, verifies any
// enrolled finger, and releases the reader, whatever the outcome. The reply comes once, on the
// main thread, never inside the call that asked. Destroying a context or invalidating it ends a
// running evaluation with appCancel; `cancelByUser` ends it as the member's cancel.
//
// The owner policy falls back to no passcode: this desktop has none that the app may check, so
// where the biometric policy cannot run, the owner policy fails with passcodeNotSet.
#pragma once

#include "platform/auth/AuthError.h"

#include <QDBusMessage>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

namespace auth {

class AuthContext : public QObject {
    Q_OBJECT
public:
    enum class Policy {
        deviceOwnerAuthenticationWithBiometrics = 1,
        deviceOwnerAuthentication = 2
    };
    enum class BiometryType { none = 0, touchID = 1, faceID = 2 };
    using Reply = std::function<void(bool success, const std::optional<AuthError>& error)>;

    /// Milliseconds an evaluation waits for the reader's verdict before it ends as systemCancel.
    static constexpr int defaultVerificationTimeoutMs = 30000;

    AuthContext();
    ~AuthContext() override;

    /// Whether `policy` can be evaluated now; when not, `error` (if given) receives why.
    bool canEvaluatePolicy(Policy policy, std::optional<AuthError>* error = nullptr);
    /// The biometry the last check found: touchID when the reader can verify, none otherwise
    /// and before any check.
    BiometryType biometryType() const { return biometryType_; }
    const QString& localizedFallbackTitle() const { return localizedFallbackTitle_; }
    void setLocalizedFallbackTitle(const QString& title) { localizedFallbackTitle_ = title; }
    void setVerificationTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

    /// Verifies the owner's finger; `reason` is what the prompt tells the member.
    void evaluatePolicy(Policy policy, const QString& reason, Reply reply);
    /// Whether an evaluation is running.
    bool isEvaluating() const { return bool(reply_); }
    /// Ends a running evaluation with appCancel.
    void invalidate() { finish(AuthError(AuthErrorCode::appCancel, u"Cancelled by the app"_qs)); }
    /// Ends a running evaluation with userCancel.
    void cancelByUser() {
        finish(AuthError(AuthErrorCode::userCancel, u"Cancelled by the member"_qs));
    }

private Q_SLOTS:
    void verifyStatus(const QString& result, bool done);

private:
    void claimed(const QDBusMessage& reply);
    void started(const QDBusMessage& reply);
    void finish(const std::optional<AuthError>& error);
    void callDevice(const QString& method, const QVariantList& arguments,
                    void (AuthContext::*answered)(const QDBusMessage&));
    void releaseReader();

    BiometryType biometryType_ = BiometryType::none;
    QString localizedFallbackTitle_;
    int timeoutMs_ = defaultVerificationTimeoutMs;
    Reply reply_;
    QString device_;
    bool claimed_ = false;
    bool verifying_ = false;
    bool callPending_ = false;
    QTimer timeout_;
};

} // namespace auth
