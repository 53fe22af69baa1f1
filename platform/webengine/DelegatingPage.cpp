/*
 * Rules on navigations in a fixed order: a null client refuses, then a main-frame redirect is
 * checked with the interceptor, then the client decides. Only an allowed main-frame navigation
 * moves the origin that isPageOrigin compares with and sets the history's pending cause, so a
 * refused one leaves both as they were.
 */
#include "platform/webengine/DelegatingPage.h"

#include "platform/webengine/RequestHeaderInterceptor.h"

namespace webengine {

namespace {

PageHistory::Cause causeOf(QWebEnginePage::NavigationType type) {
    switch (type) {
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return PageHistory::Cause::formResult;
    case QWebEnginePage::NavigationTypeBackForward:
    case QWebEnginePage::NavigationTypeReload:
        return PageHistory::Cause::historyMove;
    default:
        return PageHistory::Cause::newPage;
    }
}

} // namespace

DelegatingPage::DelegatingPage(QWebEngineProfile* profile, RequestHeaderInterceptor& interceptor,
                               webview::WebPageEngineClient& client)
    : QWebEnginePage(profile), interceptor_(interceptor), client_(&client) {}

// Until a main-frame navigation has been allowed, mainFrameURL_ is empty and therefore invalid,
// and no URL matches.
bool DelegatingPage::isPageOrigin(const QUrl& url) const {
    return mainFrameURL_.isValid() && url.scheme() == mainFrameURL_.scheme() &&
           url.host() == mainFrameURL_.host() && url.port() == mainFrameURL_.port();
}

bool DelegatingPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                             bool isMainFrame) {
    if (!client_)
        return false;
    if (type == NavigationTypeRedirect && isMainFrame && interceptor_.wouldCarryHeadersAway(url)) {
        // Stopped before it is followed, and loaded afresh without the headers.
        interceptor_.loadEnded();
        // Queued so that the load starts after this call has returned its refusal, not from inside
        // it. With the page as context object, the load is dropped if the page is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, url] { load(url); }, Qt::QueuedConnection);
        return false;
    }
    webview::NavigationAction action;
    action.url = url;
    action.isMainFrame = isMainFrame;
    action.isUserInitiated =
        type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted;
    const bool accepted = client_->decidePolicy(action) == webview::NavigationPolicy::Allow;
    if (accepted && isMainFrame) {
        mainFrameURL_ = url;
        if (type != NavigationTypeRedirect)
            pageHistory_.navigationAllowed(causeOf(type));
    }
    return accepted;
}

} // namespace webengine
