/*
 * Sends each navigation either to the app or to the web view and counts the loads under way. The
 * opener's answer decides the policy, and the delegate calls that follow a started load must bring
 * exactly one end for the count to return to where it was.
 */
#include "Controllers/WebPages/AppPageNavigation.h"

#include "Models/ZRAPIError.h"
#include "Routing/DeeplinkHandling.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/net/NetworkActivityIndicator.h"

namespace ferrolin {

AppPageNavigation::AppPageNavigation(std::function<bool(const QUrl&)> openDeeplink,
                                     ZRStatusAlertController* alerts)
    : openDeeplink_(std::move(openDeeplink)),
      alerts_(alerts ? alerts : &ZRStatusAlertController::shared()) {
    // Calling an empty std::function throws, so a default takes its place. It looks up the
    // installed handler at each call, so one installed later is still found; with none it returns
    // false and the page loads in the web view.
    if (!openDeeplink_) {
        openDeeplink_ = [](const QUrl& url) {
            const std::shared_ptr<DeeplinkHandling>& links = DeeplinkHandling::installed();
            return links && links->open(url);
        };
    }
}

webview::NavigationPolicy AppPageNavigation::decidePolicy(webview::WebView&,
                                                          const webview::NavigationAction& action) {
    // These addresses skip the opener, so about:blank loads here even if the opener would take it.
    if (action.url.isEmpty() || action.url.scheme() == u"about"_qs ||
        action.url.scheme() == u"data"_qs)
        return webview::NavigationPolicy::Allow;
    return openDeeplink_(action.url) ? webview::NavigationPolicy::Cancel
                                     : webview::NavigationPolicy::Allow;
}

void AppPageNavigation::didStartProvisionalNavigation(webview::WebView&) {
    net::NetworkActivityIndicator::shared().incrementActivityCount();
}

void AppPageNavigation::didFinishNavigation(webview::WebView&) {
    net::NetworkActivityIndicator::shared().decrementActivityCount();
}

void AppPageNavigation::didFailProvisionalNavigation(webview::WebView&,
                                                     const webview::NavigationError& error) {
    net::NetworkActivityIndicator::shared().decrementActivityCount();
    alerts_->showError(ZRAPIError(error.localizedDescription));
}

// Shows no toast, but the count raised at the start still has to come down.
void AppPageNavigation::didCancelNavigation(webview::WebView&) {
    net::NetworkActivityIndicator::shared().decrementActivityCount();
}

} // namespace ferrolin
