// When the offer to turn on biometric unlock is due: the current program allows it, the member
// has neither set it up nor declined it for that program, and is not a guest.
#pragma once

#include "Lib/SessionCache.h"
#include "Models/UserStatus.h"

namespace ferrolin {

struct BiometricOffer {
    static bool shouldOfferBiometrics(const SessionCache& session) {
        const std::optional<Program>& program = session.program();
        if (!program || !program->biometricAuthEnabled)
            return false;
        if (session.programIdsWithBiometricsConfigured().contains(program->programId) ||
            session.programIdsWithBiometricsDenied().contains(program->programId))
            return false;
        const std::optional<ProgramMembership>& membership = session.programMembership();
        return !membership || membership->status != UserStatus::guest;
    }
};

} // namespace ferrolin
