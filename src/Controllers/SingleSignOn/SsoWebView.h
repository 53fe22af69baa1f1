// The web view of single sign-on: loads the organisation's sign-in page, watches every
// navigation and recognises the end of the web sign-in, a navigation to the service's own
// "/onboarding" page, where the service has set its session cookie "_zra_session_id".
//
// Only the service's host ends the sign-in, and only a session cookie of the service's domain
// is taken: a page of another host can neither end the sign-in nor choose the session. The
// page runs in a private profile of its own, which goes with the view (nothing of it outlives a
// sign-out). TLS is judged by the web engine's own rules.
//
// When the page's server asks for a user name and a password (the organisation's Windows login,
// NTLM, or any HTTP authentication), the spinner goes and the member is asked in the
// authentication alert, which names the host that asks; the answer goes to that challenge only.
#pragma once

#include "Controllers/SingleSignOn/SsoWebViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/webview/WebViewNavigationDelegate.h"

#include <QPointer>
#include <QUrl>

namespace webview {
class WebView;
}

namespace ferrolin {

class SsoWebView : public ui::View, public webview::WebViewNavigationDelegate {
    Q_OBJECT
public:
    struct Constants {
        static constexpr const char* onboardingPathSuffix = "/onboarding";
        static constexpr const char* sessionCookieName = "_zra_session_id";
        /// How long the session cookie of the response that led to the onboarding page may
        /// take to reach the view's store, in steps of `cookieWaitStepMs`.
        static constexpr int cookieWaitSteps = 10;
        static constexpr int cookieWaitStepMs = 100;
    };

    /// `serviceURL` is the service's base address, whose host alone ends the sign-in.
    SsoWebView(SsoWebViewDelegate* ssoDelegate, QObject* delegateLifetime, const QUrl& serviceURL);

    /// Loads `url` with the header "Referer" set to it.
    void load(const QUrl& url);
    webview::WebView* webView() const { return webView_; }

    /// Whether `url` is the end of the sign-in: the service's host, a path ending in
    /// "/onboarding", nothing after it.
    bool isServiceOnboarding(const QUrl& url) const;
    /// The value of the first "_zra_session_id" of the service's domain in `cookies`; none when
    /// there is none or its value is empty.
    std::optional<QString> serviceSession(const QList<net::HTTPCookie>& cookies) const;

    webview::NavigationPolicy decidePolicy(webview::WebView& webView,
                                           const webview::NavigationAction& action) override;
    void didStartProvisionalNavigation(webview::WebView& webView) override;
    void didFinishNavigation(webview::WebView& webView) override;
    void didFailProvisionalNavigation(webview::WebView& webView,
                                      const webview::NavigationError& error) override;
    void didCancelNavigation(webview::WebView& webView) override;
    void didReceiveAuthenticationChallenge(webview::WebView& webView,
                                           const webview::AuthenticationChallenge& challenge,
                                           webview::AuthenticationAnswer answer) override;

private:
    SsoWebViewDelegate* delegate() const { return lifetime_ ? delegate_ : nullptr; }
    void awaitSessionCookie(const QUrl& onboarding, int stepsLeft);

    SsoWebViewDelegate* delegate_;
    QPointer<QObject> lifetime_;
    QUrl serviceURL_;
    webview::WebView* webView_;
    /// An onboarding address reached without the cookie, loaded as an ordinary page once.
    QUrl allowedOnce_;
    bool obtained_ = false;
};

} // namespace ferrolin
