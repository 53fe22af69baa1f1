// How a session manager is set up: its time-out and its cookie jar.
#pragma once

#include "platform/net/HTTPCookieStorage.h"
#include "platform/net/URLRequest.h"

#include <chrono>

namespace net {

struct SessionConfiguration {
    /// The time-out of the requests its serializer builds.
    std::chrono::milliseconds timeoutInterval = URLRequest::defaultTimeoutInterval;
    /// The jar whose cookies requests send and responses fill.
    HTTPCookieStorage* cookieStorage = &HTTPCookieStorage::shared();
    /// Whether its tasks count towards the network-activity indicator (which lives on the main
    /// thread; a manager on another thread must not count).
    bool showsNetworkActivity = true;
};

} // namespace net
