// Whether the device has a sensor for biometric unlock: a fingerprint reader that fprintd
// offers, enrolled or not (the offer itself leads the member to enrol). Without one the offer
// never comes up; a lock the member turned on still applies and falls back to the password.
#pragma once

#include "platform/auth/FingerprintService.h"

#include <variant>

namespace ferrolin {

struct BiometricSensor {
    static bool isAvailable() {
        return std::holds_alternative<QString>(auth::FingerprintService::defaultDevice());
    }
};

} // namespace ferrolin
