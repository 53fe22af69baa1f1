#include "platform/webengine/DelegatingPage.h"

#include "platform/webengine/RequestHeaderInterceptor.h"

namespace webengine {

DelegatingPage::DelegatingPage(QWebEngineProfile* profile, RequestHeaderInterceptor& interceptor,
                               webview::WebPageEngineClient& client)
    : QWebEnginePage(profile), interceptor_(interceptor), client_(client) {}

bool DelegatingPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                             bool isMainFrame) {
    if (type == NavigationTypeRedirect && isMainFrame && interceptor_.wouldCarryHeadersAway(url)) {
        // Stopped before it is followed, and loaded afresh without the headers.
        interceptor_.loadEnded();
        QMetaObject::invokeMethod(
            this, [this, url] { load(url); }, Qt::QueuedConnection);
        return false;
    }
    webview::NavigationAction action;
    action.url = url;
    action.isMainFrame = isMainFrame;
    action.isUserInitiated =
        type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted;
    return client_.decidePolicy(action) == webview::NavigationPolicy::Allow;
}

} // namespace webengine
