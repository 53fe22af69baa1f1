#include "platform/auth/FingerprintLockout.h"

namespace auth {

FingerprintLockout& FingerprintLockout::shared() {
    static FingerprintLockout& lockout = *new FingerprintLockout();
    return lockout;
}

void FingerprintLockout::recordFailedMatch() {
    if (++failures_ < failedMatchesAllowed)
        return;
    failures_ = 0;
    until_ = QDeadlineTimer(lockoutMs);
}

void FingerprintLockout::recordMatch() {
    failures_ = 0;
}

void FingerprintLockout::reset() {
    failures_ = 0;
    until_ = QDeadlineTimer(0);
}

} // namespace auth
