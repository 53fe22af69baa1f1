// The navigation rules of the service's pages shown in the app (the modal web view, the comments
// screen): the app's own deep links open in the app and the web view stays; everything else
// loads. Each load raises the network-activity count until it ends; a load that fails before
// its page shows is a toast, one that a new navigation replaced is not.
#pragma once

#include "platform/webview/WebViewNavigationDelegate.h"

#include <QUrl>
#include <functional>

namespace ferrolin {

class ZRStatusAlertController;

class AppPageNavigation : public webview::WebViewNavigationDelegate {
public:
    /// `openDeeplink` opens a deep link of the app and says whether it was one; none: the
    /// deep-link controller's. `alerts` none: the shared presenter.
    explicit AppPageNavigation(std::function<bool(const QUrl&)> openDeeplink = {},
                               ZRStatusAlertController* alerts = nullptr);

    webview::NavigationPolicy decidePolicy(webview::WebView& webView,
                                           const webview::NavigationAction& action) override;
    void didStartProvisionalNavigation(webview::WebView& webView) override;
    void didFinishNavigation(webview::WebView& webView) override;
    void didFailProvisionalNavigation(webview::WebView& webView,
                                      const webview::NavigationError& error) override;
    void didCancelNavigation(webview::WebView& webView) override;

private:
    std::function<bool(const QUrl&)> openDeeplink_;
    ZRStatusAlertController* alerts_;
};

} // namespace ferrolin
