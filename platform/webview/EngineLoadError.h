// A failed load as the platform reports it: the web engine's own error numbers (its network
// layer's, negative) become the platform's URL-loading errors with their usual words, as the
// HTTP session client reports the same failures, so the member reads "Could not connect to the
// server." and never the engine's "net::ERR_CONNECTION_REFUSED".
#pragma once

#include "platform/webview/NavigationAction.h"

#include <QString>

namespace webview {

struct EngineLoadError {
    /// The failure for the engine's `engineCode` and `engineText`: an HTTP status (positive),
    /// or 0 (no number), stays as given; every network error takes the platform's code and
    /// words.
    static NavigationError navigationError(int engineCode, const QString& engineText);
    /// The platform's URL-loading code for the engine's network error `engineCode`.
    static int platformCode(int engineCode);
};

} // namespace webview
