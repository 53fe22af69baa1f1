/*
 * Passes the app's calls down to engine_ and the engine's reports up to delegate_. The engine may
 * be absent, so its use is guarded throughout: loads then fail through failWithoutEngine, and
 * other calls do nothing or return empty values. loading_ pairs the reports, so that a start is
 * followed by one end. cookies_ is the view's own list, filled from the configuration and then
 * updated by cookieAdded and cookieRemoved.
 */
#include "platform/webview/WebView.h"

#include "platform/foundation/PluginLibrary.h"
#include "platform/net/NetworkError.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/Window.h"
#include "platform/webview/EngineLoadError.h"
#include "platform/webview/WebViewNavigationDelegate.h"

#include <QPointer>

namespace webview {
namespace {
// Only name, domain and path identify a cookie; whatever else differs, the newer one replaces the
// held one.
bool sameCookie(const net::HTTPCookie& a, const net::HTTPCookie& b) {
    return a.name == b.name && a.domain == b.domain && a.path == b.path;
}

// Returns null when the plugin gives no factory; error points at the view's engineError_, which
// failWithoutEngine later reports.
std::unique_ptr<WebPageEngine> makeEngine(QWidget* parent, WebPageEngineClient& client,
                                          QString* error) {
    auto* factory = foundation::PluginLibrary::load<WebPageEngineFactory>(
        QString::fromLatin1(WebPageEngineFactory::pluginName), error);
    return factory ? factory->makePage(parent, client) : nullptr;
}
} // namespace

WebView::WebView(const net::WebViewConfiguration& configuration)
    : engine_(makeEngine(this, *this, &engineError_)) {
    if (configuration.websiteDataStore) {
        for (const net::HTTPCookie& cookie : configuration.websiteDataStore->httpCookies) {
            // Held here as well, so cookies() lists it even without an engine; should the engine
            // report it back, holdCookie replaces it instead of adding a second.
            holdCookie(cookie);
            if (engine_)
                engine_->setCookie(cookie.toNetworkCookie());
        }
    }
}

WebView::~WebView() {
    // With no delegate set, whatever the engine still reports while it is torn down reaches no
    // screen.
    delegate_ = nullptr;
    // The page goes while the view it tells is still whole (or, while it waits for an answer
    // to a challenge, once it is back from that wait: the engine sees to that).
    engine_.reset();
}

void WebView::setCustomUserAgent(const QString& userAgent) {
    if (!userAgent.isEmpty() && engine_)
        engine_->setHttpUserAgent(userAgent);
}

void WebView::load(const net::URLRequest& request) {
    if (!engine_)
        return failWithoutEngine();
    engine_->load(request.url, request.headers);
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseURL) {
    if (!engine_)
        return failWithoutEngine();
    engine_->setHtml(html, baseURL);
}

void WebView::stopLoading() {
    if (engine_)
        engine_->stop();
}

QUrl WebView::url() const {
    return engine_ ? engine_->url() : QUrl();
}

bool WebView::canGoBack() const {
    return engine_ && engine_->canGoBack();
}

bool WebView::canGoForward() const {
    return engine_ && engine_->canGoForward();
}

void WebView::goBack() {
    if (engine_)
        engine_->goBack();
}

void WebView::goForward() {
    if (engine_)
        engine_->goForward();
}

void WebView::evaluateJavaScript(const QString& script,
                                 std::function<void(const QVariant&)> completion) {
    if (!engine_)
        return;
    // The result may come after the view is gone; the guard is null by then and the completion is
    // dropped.
    QPointer<WebView> guard(this);
    engine_->runJavaScript(script,
                           [guard, completion = std::move(completion)](const QVariant& result) {
                               if (guard && completion)
                                   completion(result);
                           });
}

void WebView::layoutSubviews() {
    ui::View::layoutSubviews();
    if (engine_)
        engine_->setGeometry(rect());
}

void WebView::resizeEvent(QResizeEvent* event) {
    ui::View::resizeEvent(event);
    if (engine_)
        engine_->setGeometry(rect());
}

bool WebView::keepsKeyboard() const {
    return engine_ != nullptr;
}

bool WebView::focusNextPrevChild(bool next) {
    auto* shownIn = qobject_cast<ui::Window*>(window());
    return shownIn && ui::KeyboardNavigation::moveFocus(*shownIn, next);
}

NavigationPolicy WebView::decidePolicy(const NavigationAction& action) {
    return delegate_ ? delegate_->decidePolicy(*this, action) : NavigationPolicy::Allow;
}

void WebView::loadingStarted() {
    // A new load that replaces one under way ends that one first, so every start has one end.
    if (loading_ && delegate_)
        delegate_->didCancelNavigation(*this);
    loading_ = true;
    if (delegate_)
        delegate_->didStartProvisionalNavigation(*this);
}

void WebView::loadingEnded(LoadEnd end, int errorCode, const QString& errorText) {
    // An end without a start, such as a second report for the same load, is dropped here.
    if (!loading_)
        return;
    // Cleared before the delegate is told, so a load it starts from its callback is not taken for
    // a replacement of this one.
    loading_ = false;
    if (!delegate_)
        return;
    if (end == LoadEnd::Succeeded) {
        delegate_->didFinishNavigation(*this);
        return;
    }
    // Engine code -3 maps to cancelled, so a load reported as Failed with that code still ends as
    // a cancelled one.
    const NavigationError error = EngineLoadError::navigationError(errorCode, errorText);
    // A load stopped by the app or replaced by another navigation failed in nothing.
    if (end == LoadEnd::Stopped || error.code == net::NetworkError::cancelled)
        delegate_->didCancelNavigation(*this);
    else
        delegate_->didFailProvisionalNavigation(*this, error);
}

void WebView::authenticationRequired(const AuthenticationChallenge& challenge,
                                     AuthenticationAnswer answer) {
    // Without a delegate nobody could answer and the page would go on waiting; the empty answer
    // cancels the challenge.
    if (!delegate_)
        return answer(std::nullopt);
    delegate_->didReceiveAuthenticationChallenge(*this, challenge, std::move(answer));
}

void WebView::failWithoutEngine() {
    // The delegate gets the usual start and end; code 0 passes through navigationError unchanged,
    // so engineError_ arrives as the description.
    loadingStarted();
    loadingEnded(LoadEnd::Failed, 0, engineError_);
}

void WebView::cookieAdded(const QNetworkCookie& cookie) {
    holdCookie(net::HTTPCookie::fromNetworkCookie(cookie));
}

void WebView::holdCookie(const net::HTTPCookie& cookie) {
    for (net::HTTPCookie& held : cookies_) {
        if (sameCookie(held, cookie)) {
            held = cookie;
            return;
        }
    }
    cookies_.append(cookie);
}

void WebView::cookieRemoved(const QNetworkCookie& networkCookie) {
    // Converted first, as holdCookie's entries from the engine are, so that both sides compare in
    // the same form.
    const net::HTTPCookie cookie = net::HTTPCookie::fromNetworkCookie(networkCookie);
    cookies_.removeIf([&](const net::HTTPCookie& held) { return sameCookie(held, cookie); });
}

} // namespace webview
