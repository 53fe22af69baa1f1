// The reader's lock-out: after five failed matches in a row, biometric checks are refused for
// thirty seconds, as a phone's sensor refuses them. fprintd keeps no such count, so the app
// keeps it for its own checks; a match starts the count afresh. Main thread only.
#pragma once

#include <QDeadlineTimer>

namespace auth {

class FingerprintLockout {
public:
    static constexpr int failedMatchesAllowed = 5;
    static constexpr int lockoutMs = 30000;

    /// The process's count.
    static FingerprintLockout& shared();

    bool isLockedOut() const { return !until_.hasExpired(); }
    void recordFailedMatch();
    void recordMatch();
    /// Ends a lock-out and clears the count, as a new session of the device does.
    void reset();

private:
    int failures_ = 0;
    QDeadlineTimer until_{0};
};

} // namespace auth
