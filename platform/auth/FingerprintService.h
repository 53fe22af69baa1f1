// The desktop's fingerprint reader: fprintd on D-Bus.
//
// fprintd names its readers through its manager object; a reader verifies a finger once it is
// claimed, answering with VerifyStatus signals until one says it is done. The app checks with
// the default reader only, for the member running it (fprintd reads an empty user name as the
// caller's). The reader lives on the system bus; a test points the layer at a private bus
// through the environment variable below, which nothing else sets.
//
// The queries here are synchronous with a short time-out, so a missing or hanging service costs
// at most that long. Main thread only.
#pragma once

#include "platform/auth/AuthError.h"

#include <QDBusConnection>
#include <QString>

#include <variant>

namespace auth {

class FingerprintService {
public:
    static constexpr const char* busAddressEnvironmentKey = "FERROLIN_FPRINTD_BUS_ADDRESS";
    static inline const QString serviceName = QStringLiteral("net.reactivated.Fprint");
    static inline const QString managerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
    static inline const QString managerInterface = QStringLiteral("net.reactivated.Fprint.Manager");
    static inline const QString deviceInterface = QStringLiteral("net.reactivated.Fprint.Device");
    /// Milliseconds a query waits for fprintd.
    static constexpr int callTimeoutMs = 2000;

    /// The bus fprintd answers on: the one at the environment's address, else the system bus.
    static QDBusConnection bus();
    /// The object path of the default reader, or why there is none to use
    /// (biometryNotAvailable).
    static std::variant<QString, AuthError> defaultDevice();
    /// Nothing when the member has a finger enrolled on `device`; else why not
    /// (biometryNotEnrolled, or biometryNotAvailable when the reader does not answer).
    static std::optional<AuthError> enrolmentError(const QString& device);
};

} // namespace auth
