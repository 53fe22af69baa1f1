// Why the share extension's checks refused a shared item; each case has its own alert.
#pragma once

namespace ferrolin::share {

enum class ShareExtensionError {
    invalidUserSession,
    biometricAuthFailed,
    featureDisabled,
    invalidInput,
    noNetwork,
    incompleteProfile
};

} // namespace ferrolin::share
