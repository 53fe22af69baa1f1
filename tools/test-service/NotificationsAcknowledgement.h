// Whether the member has acknowledged every notification, as the service remembers it: once
// "acknowledge_all" is answered, the member has no unacknowledged notification left, so the
// assistant's landing and the membership's unread count say none until it is forgotten (a
// test's fresh start) or the service ends. Safe to use from the server's threads.
#pragma once

#include "tools/test-service/TestService.h"

#include <atomic>
#include <string>

namespace testservice {

class NotificationsAcknowledgement {
public:
    /// Notes `request` when it acknowledges every notification.
    void observe(const RecordedRequest& request);
    /// `body`, the answer to `request`, with no unacknowledged notification once all were
    /// acknowledged; any other answer as it is.
    std::string answer(const RecordedRequest& request, std::string body) const;
    void forget() { acknowledged_ = false; }

private:
    std::atomic<bool> acknowledged_{false};
};

} // namespace testservice
