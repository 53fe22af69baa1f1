// What a web view asks and tells the screen that shows it. Every call comes on the main
// thread; the decision is taken synchronously.
#pragma once

#include "platform/webview/AuthenticationChallenge.h"
#include "platform/webview/NavigationAction.h"

namespace webview {

class WebView;

class WebViewNavigationDelegate {
public:
    virtual ~WebViewNavigationDelegate() = default;

    /// Whether the view may load `action`'s address; asked for every navigation of the page
    /// and of its frames.
    virtual NavigationPolicy decidePolicy(WebView& webView, const NavigationAction& action) {
        (void)webView;
        (void)action;
        return NavigationPolicy::Allow;
    }
    /// A load started; exactly one of the three calls below ends it.
    virtual void didStartProvisionalNavigation(WebView& webView) { (void)webView; }
    /// The page was loaded.
    virtual void didFinishNavigation(WebView& webView) { (void)webView; }
    /// The load failed before the page could be shown: the address could not be reached, the
    /// server's certificate was not trusted, ...
    virtual void didFailProvisionalNavigation(WebView& webView, const NavigationError& error) {
        (void)webView;
        (void)error;
    }
    /// The load was stopped before it ended, by a new navigation or by the app; nothing failed.
    virtual void didCancelNavigation(WebView& webView) { (void)webView; }
    /// The server of the page's own address (its scheme, host and port) asks for a user name
    /// and a password. The page waits until `answer` is called, the events of the app going on
    /// meanwhile; a view asks one challenge at a time. Challenges of other addresses, and of a
    /// proxy, are cancelled without asking. By default every challenge is cancelled.
    virtual void didReceiveAuthenticationChallenge(WebView& webView,
                                                   const AuthenticationChallenge& challenge,
                                                   AuthenticationAnswer answer) {
        (void)webView;
        (void)challenge;
        answer(std::nullopt);
    }
};

} // namespace webview
