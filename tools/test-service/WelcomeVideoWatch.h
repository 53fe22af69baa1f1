// Whether the member has watched the welcome video, as the service remembers it: once a
// membership is told so, the service's feed pages leave the welcome card out, so that a refresh
// does not bring back a card the member has just dismissed. It lasts until it is forgotten (a
// test's fresh start) or the service ends. Safe to use from the server's threads.
#pragma once

#include "tools/test-service/TestService.h"

#include <atomic>
#include <string>

namespace testservice {

class WelcomeVideoWatch {
public:
    /// Notes `request` when it records the welcome video as watched: a PUT of a program
    /// membership whose body says "welcome_video_watched": true.
    void observe(const RecordedRequest& request);
    /// `body`, the answer to `request`, without its welcome card when it is a feed page and the
    /// video was watched; any other answer as it is.
    std::string answer(const RecordedRequest& request, std::string body) const;
    void forget() { watched_ = false; }

private:
    std::atomic<bool> watched_{false};
};

} // namespace testservice
