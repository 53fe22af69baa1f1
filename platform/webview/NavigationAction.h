// What a web view is about to load, as its navigation delegate sees it before deciding.
#pragma once

#include <QUrl>

namespace webview {

struct NavigationAction {
    /// The address to load; empty when the page asked for none.
    QUrl url;
    /// Whether it loads the page itself rather than a frame inside it.
    bool isMainFrame = true;
    /// Whether the member started it (a link tapped, a form sent) rather than the page's code
    /// or the app.
    bool isUserInitiated = false;
};

enum class NavigationPolicy { Allow, Cancel };

/// Why a load ended without its page.
struct NavigationError {
    /// The platform's URL-loading error code (net::NetworkError, as the HTTP session client
    /// reports it), the HTTP status of a page the server refused, or 0 when there is none.
    int code = 0;
    /// A sentence for the member, in the platform's words.
    QString localizedDescription;
};

} // namespace webview
