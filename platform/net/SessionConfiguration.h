// How a session manager is set up: its time-out, its cookie jar and the largest answer it reads.
#pragma once

#include "platform/net/HTTPCookieStorage.h"
#include "platform/net/URLRequest.h"

#include <QtGlobal>

#include <chrono>
#include <optional>

namespace net {

struct SessionConfiguration {
    /// The time-out of the requests its serializer builds.
    std::chrono::milliseconds timeoutInterval = URLRequest::defaultTimeoutInterval;
    /// The jar whose cookies requests send and responses fill.
    HTTPCookieStorage* cookieStorage = &HTTPCookieStorage::shared();
    /// Whether its tasks count towards the network-activity indicator (which lives on the main
    /// thread; a manager on another thread must not count).
    bool showsNetworkActivity = true;
    /// The largest answer body, in bytes, that its tasks receive: a longer one fails with
    /// dataLengthExceedsMaximum as soon as its declared length, or what has arrived, is longer.
    /// A bound also makes the session ask for gzip and inflate answers itself, off the main
    /// thread, holding the inflated body to the bound. None: no bound (Qt inflates answers).
    std::optional<qint64> maximumResponseBytes = std::nullopt;
};

} // namespace net
