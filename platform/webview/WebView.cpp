#include "platform/webview/WebView.h"

#include "platform/webview/RequestHeaderInterceptor.h"
#include "platform/webview/WebViewNavigationDelegate.h"

#include <QPointer>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace webview {
namespace {
// The engine's number for a load stopped by the app or replaced by another navigation.
constexpr int webViewAbortedError = -3;

bool sameCookie(const net::HTTPCookie& a, const net::HTTPCookie& b) {
    return a.name == b.name && a.domain == b.domain && a.path == b.path;
}

// The page of one view: asks the view's delegate about every navigation and keeps new windows
// in itself.
class DelegatingPage : public QWebEnginePage {
public:
    DelegatingPage(QWebEngineProfile* profile, RequestHeaderInterceptor& interceptor, WebView& view)
        : QWebEnginePage(profile), interceptor_(interceptor), view_(view) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (type == NavigationTypeRedirect && isMainFrame &&
            interceptor_.wouldCarryHeadersAway(url)) {
            // Stopped before it is followed, and loaded afresh without the headers.
            interceptor_.loadEnded();
            QMetaObject::invokeMethod(
                this, [this, url] { load(url); }, Qt::QueuedConnection);
            return false;
        }
        WebViewNavigationDelegate* delegate = view_.navigationDelegate();
        if (!delegate)
            return true;
        NavigationAction action;
        action.url = url;
        action.isMainFrame = isMainFrame;
        action.isUserInitiated =
            type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted;
        return delegate->decidePolicy(view_, action) == NavigationPolicy::Allow;
    }
    // A page that opens a new window gets this one: the new page's request loads here.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }

private:
    RequestHeaderInterceptor& interceptor_;
    WebView& view_;
};
} // namespace

class WebView::Engine {
public:
    explicit Engine(WebView& owner)
        : profile(new QWebEngineProfile(&owner)),
          interceptor(new RequestHeaderInterceptor(profile)),
          page(new DelegatingPage(profile, *interceptor, owner)), view(new QWebEngineView(&owner)) {
        profile->setUrlRequestInterceptor(interceptor);
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        view->setPage(page);
    }
    ~Engine() {
        // The page must go before its profile.
        delete view;
        delete page;
        delete profile;
    }

    QWebEngineProfile* profile;
    RequestHeaderInterceptor* interceptor;
    QWebEnginePage* page;
    QWebEngineView* view;
};

WebView::WebView(const net::WebViewConfiguration& configuration)
    : engine_(std::make_unique<Engine>(*this)) {
    QWebEngineCookieStore* store = engine_->profile->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, [this](const QNetworkCookie& c) {
        cookieAdded(net::HTTPCookie::fromNetworkCookie(c));
    });
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, [this](const QNetworkCookie& c) {
        cookieRemoved(net::HTTPCookie::fromNetworkCookie(c));
    });
    if (configuration.websiteDataStore) {
        for (const net::HTTPCookie& cookie : configuration.websiteDataStore->httpCookies) {
            cookieAdded(cookie);
            store->setCookie(cookie.toNetworkCookie());
        }
    }

    QWebEnginePage* page = engine_->page;
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            loadingStarted();
        else
            loadingEnded(info.status(), info.errorCode(), info.errorString());
    });
    // Trust is the engine's to judge; what it does not trust is never shown.
    connect(page, &QWebEnginePage::certificateError, this,
            [](QWebEngineCertificateError error) { error.rejectCertificate(); });
    engine_->view->show();
}

WebView::~WebView() {
    delegate_ = nullptr;
}

void WebView::setCustomUserAgent(const QString& userAgent) {
    if (!userAgent.isEmpty())
        engine_->profile->setHttpUserAgent(userAgent);
}

void WebView::load(const net::URLRequest& request) {
    engine_->interceptor->expect(request.url, request.headers);
    engine_->page->load(request.url);
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseURL) {
    engine_->interceptor->clear();
    engine_->page->setHtml(html, baseURL);
}

void WebView::stopLoading() {
    engine_->page->triggerAction(QWebEnginePage::Stop);
}

QUrl WebView::url() const {
    return engine_->page->url();
}

bool WebView::canGoBack() const {
    return engine_->page->history()->canGoBack();
}

bool WebView::canGoForward() const {
    return engine_->page->history()->canGoForward();
}

void WebView::goBack() {
    engine_->page->triggerAction(QWebEnginePage::Back);
}

void WebView::goForward() {
    engine_->page->triggerAction(QWebEnginePage::Forward);
}

void WebView::evaluateJavaScript(const QString& script,
                                 std::function<void(const QVariant&)> completion) {
    QPointer<WebView> guard(this);
    engine_->page->runJavaScript(
        script, [guard, completion = std::move(completion)](const QVariant& result) {
            if (guard && completion)
                completion(result);
        });
}

void WebView::layoutSubviews() {
    ui::View::layoutSubviews();
    engine_->view->setGeometry(rect());
}

void WebView::loadingStarted() {
    // A new load that replaces one under way ends that one first, so every start has one end.
    if (loading_ && delegate_)
        delegate_->didCancelNavigation(*this);
    loading_ = true;
    if (delegate_)
        delegate_->didStartProvisionalNavigation(*this);
}

void WebView::loadingEnded(int status, int errorCode, const QString& errorText) {
    // A stopped load may report after the load that replaced it has begun.
    if (status != QWebEngineLoadingInfo::LoadStoppedStatus)
        engine_->interceptor->loadEnded();
    if (!loading_)
        return;
    loading_ = false;
    if (!delegate_)
        return;
    if (status == QWebEngineLoadingInfo::LoadSucceededStatus) {
        delegate_->didFinishNavigation(*this);
    } else if (status == QWebEngineLoadingInfo::LoadStoppedStatus ||
               errorCode == webViewAbortedError) {
        delegate_->didCancelNavigation(*this);
    } else {
        delegate_->didFailProvisionalNavigation(*this, NavigationError{errorCode, errorText});
    }
}

void WebView::cookieAdded(const net::HTTPCookie& cookie) {
    for (net::HTTPCookie& held : cookies_) {
        if (sameCookie(held, cookie)) {
            held = cookie;
            return;
        }
    }
    cookies_.append(cookie);
}

void WebView::cookieRemoved(const net::HTTPCookie& cookie) {
    cookies_.removeIf([&](const net::HTTPCookie& held) { return sameCookie(held, cookie); });
}

} // namespace webview
