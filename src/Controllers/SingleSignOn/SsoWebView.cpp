/*
 * Turns web navigations into a sign-in result. decidePolicy lets pages through until the main
 * frame heads for the service's onboarding address; it cancels that navigation and
 * awaitSessionCookie polls the view's cookies. A session found goes to the delegate once, while a
 * wait that runs out loads the same address again, and allowedOnce_ lets that load pass. The
 * remaining callbacks forward loading states and authentication challenges, reaching the delegate
 * through delegate(), which gives null once the lifetime object has gone.
 */
#include "Controllers/SingleSignOn/SsoWebView.h"

#include "Controllers/AlertCredentialPrompt.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/ZRUtilities.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/webview/WebView.h"

#include <QTimer>

namespace ferrolin {

namespace {

/// The port of `url`, with the scheme's default when it names none.
int effectivePort(const QUrl& url) {
    return url.port(url.scheme() == u"https"_qs ? 443 : 80);
}

} // namespace

// The delegate is a plain pointer, so delegateLifetime must be an object that dies no later than
// the delegate does; its QPointer is what tells that the delegate can still be called.
SsoWebView::SsoWebView(SsoWebViewDelegate* ssoDelegate, QObject* delegateLifetime,
                       const QUrl& serviceURL)
    : delegate_(ssoDelegate), lifetime_(delegateLifetime), serviceURL_(serviceURL),
      webView_(new webview::WebView()) {
    webView_->setCustomUserAgent(ZRUtilities::userAgentString());
    webView_->setNavigationDelegate(this);
    addSubview(webView_);
    ui::LayoutConstraint::activate({
        webView_->topAnchor().constraintEqualTo(topAnchor()),
        webView_->leftAnchor().constraintEqualTo(leftAnchor()),
        webView_->rightAnchor().constraintEqualTo(rightAnchor()),
        webView_->bottomAnchor().constraintEqualTo(bottomAnchor()),
    });
}

void SsoWebView::load(const QUrl& url) {
    net::URLRequest request;
    request.url = url;
    request.headers.append({QByteArray("Referer"), url.toString(QUrl::FullyEncoded).toUtf8()});
    webView_->load(request);
}

bool SsoWebView::isServiceOnboarding(const QUrl& url) const {
    const QString text = url.toString(QUrl::FullyEncoded);
    // The suffix is tested on the entire encoded address, so "/team/onboarding" matches and
    // "/onboarding?step=1" does not. Ports are compared with defaults filled in: for a service at
    // https without a port, a plain http address gives 80 against 443 and is refused.
    return text.endsWith(QString::fromLatin1(Constants::onboardingPathSuffix)) &&
           (url.scheme() == u"https"_qs || url.scheme() == u"http"_qs) &&
           url.host().compare(serviceURL_.host(), Qt::CaseInsensitive) == 0 &&
           effectivePort(url) == effectivePort(serviceURL_);
}

std::optional<QString> SsoWebView::serviceSession(const QList<net::HTTPCookie>& cookies) const {
    for (const net::HTTPCookie& cookie : cookies) {
        // The first one is the session; set empty, it is none, as if it were missing.
        if (cookie.name == QString::fromLatin1(Constants::sessionCookieName) &&
            cookie.matchesHost(serviceURL_.host()))
            return cookie.value.isEmpty() ? std::nullopt : std::optional(cookie.value);
    }
    return std::nullopt;
}

webview::NavigationPolicy SsoWebView::decidePolicy(webview::WebView& webView,
                                                   const webview::NavigationAction& action) {
    if (!action.isMainFrame || !isServiceOnboarding(action.url))
        return webview::NavigationPolicy::Allow;
    if (action.url == allowedOnce_) {
        // Cleared as it is used, so the next visit to the same address looks for the cookie again.
        allowedOnce_.clear();
        return webview::NavigationPolicy::Allow;
    }
    // The cookie comes with the answer that led here; the view's store may learn of it a
    // moment after this question, so the decision waits for it.
    (void)webView;
    // The first look happens inside this call, so the delegate may hear of the session before
    // Cancel is returned. Steps count down from 10 to 0, which makes up to 11 looks, 100 ms apart,
    // over about a second.
    awaitSessionCookie(action.url, Constants::cookieWaitSteps);
    return webview::NavigationPolicy::Cancel;
}

void SsoWebView::awaitSessionCookie(const QUrl& onboarding, int stepsLeft) {
    // Several onboarding navigations can each have a wait running; the first to find the session
    // ends the others, and the delegate is told once.
    if (obtained_)
        return;
    const QList<net::HTTPCookie> cookies = webView_->cookies();
    if (const std::optional<QString> session = serviceSession(cookies)) {
        obtained_ = true;
        if (SsoWebViewDelegate* owner = delegate())
            owner->didObtainSession(*session, cookies);
        return;
    }
    if (stepsLeft > 0) {
        // Having this view as the timer's context drops the pending step if the view is destroyed.
        QTimer::singleShot(Constants::cookieWaitStepMs, this, [this, onboarding, stepsLeft] {
            awaitSessionCookie(onboarding, stepsLeft - 1);
        });
        return;
    }
    // No session: the onboarding page is an ordinary page, and the member stays.
    allowedOnce_ = onboarding;
    // allowedOnce_ has to be set before this load. Otherwise decidePolicy would cancel it and
    // start another wait, round and round for as long as the cookie is missing.
    load(onboarding);
}

void SsoWebView::didStartProvisionalNavigation(webview::WebView&) {
    if (SsoWebViewDelegate* owner = delegate())
        owner->didStartLoading();
}

void SsoWebView::didFinishNavigation(webview::WebView&) {
    if (SsoWebViewDelegate* owner = delegate())
        owner->didFinishLoading();
}

void SsoWebView::didCancelNavigation(webview::WebView&) {
    // A cancelled navigation is reported as finished, so that the delegate does not go on showing
    // it as loading.
    if (SsoWebViewDelegate* owner = delegate())
        owner->didFinishLoading();
}

void SsoWebView::didFailProvisionalNavigation(webview::WebView&,
                                              const webview::NavigationError& error) {
    if (SsoWebViewDelegate* owner = delegate())
        owner->didFailLoading(error.code, error.localizedDescription, std::nullopt);
}

void SsoWebView::didReceiveAuthenticationChallenge(
    webview::WebView&, const webview::AuthenticationChallenge& challenge,
    webview::AuthenticationAnswer answer) {
    // A view that went meanwhile drops the answer, which cancels the challenge.
    foundation::DispatchQueue::main().async(
        boundTo(this, [this, host = challenge.host, answer = std::move(answer)]() mutable {
            // The page has not finished, but the spinner has to go before the prompt asks the
            // member for input.
            if (SsoWebViewDelegate* owner = delegate())
                owner->didFinishLoading();
            AlertCredentialPrompt(host).askForCredential(std::move(answer));
        }));
}

} // namespace ferrolin
