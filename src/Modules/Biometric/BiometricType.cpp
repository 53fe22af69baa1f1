/*
 * Maps the two biometry kinds to their display names and back, and asks the platform's
 * authentication context which kind can be used now. The reverse lookup compares against the
 * forward mapping, so a changed name needs editing in one place.
 */
#include "Modules/Biometric/BiometricType.h"

#include "platform/auth/AuthContext.h"

namespace ferrolin {

QString rawValue(BiometricType type) {
    return type == BiometricType::face ? u"Face ID"_qs : u"Touch ID"_qs;
}

std::optional<BiometricType> biometricTypeFromRawValue(const QString& raw) {
    for (const BiometricType type : {BiometricType::touch, BiometricType::face}) {
        if (raw == rawValue(type))
            return type;
    }
    return std::nullopt;
}

std::optional<BiometricType> currentBiometricType() {
    auth::AuthContext context;
    // A context that cannot evaluate biometrics ends here, so the type below is read only after a
    // passed check.
    if (!context.canEvaluatePolicy(
            auth::AuthContext::Policy::deviceOwnerAuthenticationWithBiometrics))
        return std::nullopt;
    switch (context.biometryType()) {
    case auth::AuthContext::BiometryType::touchID:
        return BiometricType::touch;
    case auth::AuthContext::BiometryType::faceID:
        return BiometricType::face;
    case auth::AuthContext::BiometryType::none:
        break;
    }
    return std::nullopt;
}

QString currentBiometryName(const QString& fallback) {
    const std::optional<BiometricType> type = currentBiometricType();
    return type ? rawValue(*type) : fallback;
}

} // namespace ferrolin
