// The configuration of an in-app web view that is already signed in to the service's pages:
// a non-persistent data store holding the session's single-sign-on cookies, so the view shares
// cookies with nothing else.
#pragma once

#include "platform/net/HTTPCookie.h"
#include "platform/net/WebViewConfiguration.h"

#include <QList>

#include <functional>
#include <optional>

namespace ferrolin {

class WebViewConfigurationZR {
public:
    WebViewConfigurationZR() = delete;

    using Completion = std::function<void(const net::WebViewConfiguration&)>;

    /// Calls `completion` exactly once with the configuration: at once with the default store
    /// when the session holds no cookie list (`cookies`, the session's single-sign-on cookies),
    /// otherwise later on the main queue with a non-persistent store that holds every cookie of
    /// the list (none for an empty list).
    static void withSessionCookies(const std::optional<QList<net::HTTPCookie>>& cookies,
                                   Completion completion);
};

} // namespace ferrolin
