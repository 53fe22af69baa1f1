#include "platform/webview/WebView.h"

#include "platform/webview/RequestHeaderInterceptor.h"
#include "platform/webview/WebViewNavigationDelegate.h"

#include <QAuthenticator>
#include <QEventLoop>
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
        : QWebEnginePage(profile), interceptor_(interceptor), view_(&view) {}

    /// The view goes before the page: every navigation after that is refused.
    void detach() { view_ = nullptr; }
    /// Whether `url` is of the scheme, host and port of the page's latest main-frame load.
    bool isPageOrigin(const QUrl& url) const {
        return mainFrameURL_.isValid() && url.scheme() == mainFrameURL_.scheme() &&
               url.host() == mainFrameURL_.host() && url.port() == mainFrameURL_.port();
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!view_)
            return false;
        if (type == NavigationTypeRedirect && isMainFrame &&
            interceptor_.wouldCarryHeadersAway(url)) {
            // Stopped before it is followed, and loaded afresh without the headers.
            interceptor_.loadEnded();
            QMetaObject::invokeMethod(
                this, [this, url] { load(url); }, Qt::QueuedConnection);
            return false;
        }
        bool accepted = true;
        if (WebViewNavigationDelegate* delegate = view_->navigationDelegate()) {
            NavigationAction action;
            action.url = url;
            action.isMainFrame = isMainFrame;
            action.isUserInitiated =
                type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted;
            accepted = delegate->decidePolicy(*view_, action) == NavigationPolicy::Allow;
        }
        if (accepted && isMainFrame)
            mainFrameURL_ = url;
        return accepted;
    }
    // A page that opens a new window gets this one: the new page's request loads here.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }

private:
    RequestHeaderInterceptor& interceptor_;
    WebView* view_;
    QUrl mainFrameURL_;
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

    /// For a view that goes while its page is still inside one of its own calls further down
    /// the stack: the page, its view and its profile go once the event loop is back below that
    /// call, in the order above.
    void releaseLater() {
        page->detach();
        view->hide();
        view->setParent(nullptr);
        profile->setParent(nullptr);
        view->deleteLater();
        page->deleteLater();
        profile->deleteLater();
        view = nullptr;
        page = nullptr;
        profile = nullptr;
    }

    QWebEngineProfile* profile;
    RequestHeaderInterceptor* interceptor;
    DelegatingPage* page;
    QWebEngineView* view;
};

// A challenge that the delegate is answering: the page waits in an event loop of its own, since
// the engine takes the answer when its question returns.
class WebView::PendingChallenge {
public:
    /// The delegate's answer. Dropped without a call, it cancels the challenge, so the page is
    /// never left waiting.
    static AuthenticationAnswer answer(const std::shared_ptr<PendingChallenge>& pending) {
        class CancelWhenDropped {
        public:
            explicit CancelWhenDropped(std::shared_ptr<PendingChallenge> pending)
                : pending(std::move(pending)) {}
            CancelWhenDropped(const CancelWhenDropped&) = delete;
            CancelWhenDropped& operator=(const CancelWhenDropped&) = delete;
            ~CancelWhenDropped() { pending->settle(std::nullopt); }
            const std::shared_ptr<PendingChallenge> pending;
        };
        auto guard = std::make_shared<CancelWhenDropped>(pending);
        return [guard](const std::optional<net::URLCredential>& credential) {
            guard->pending->settle(credential);
        };
    }
    /// The first answer counts; later ones change nothing.
    void settle(const std::optional<net::URLCredential>& credential) {
        if (settled_)
            return;
        settled_ = true;
        credential_ = credential;
        loop_.quit();
    }
    void wait() {
        if (!settled_)
            loop_.exec();
    }
    const std::optional<net::URLCredential>& credential() const { return credential_; }

private:
    QEventLoop loop_;
    bool settled_ = false;
    std::optional<net::URLCredential> credential_;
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
    connect(page, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl& requestURL, QAuthenticator* authenticator) {
                authenticationRequired(requestURL, authenticator);
            });
    // A proxy's challenge is cancelled: the engine would otherwise answer it with empty texts,
    // again and again.
    connect(page, &QWebEnginePage::proxyAuthenticationRequired, this,
            [](const QUrl&, QAuthenticator* authenticator, const QString&) {
                *authenticator = QAuthenticator();
            });
    engine_->view->show();
}

WebView::~WebView() {
    delegate_ = nullptr;
    if (pendingChallenge_) {
        pendingChallenge_->settle(std::nullopt);
        engine_->releaseLater();
    }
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

void WebView::authenticationRequired(const QUrl& requestURL, QAuthenticator* authenticator) {
    // Only the page's own server may ask the member, one at a time; any other challenge is
    // cancelled. A cancel is a null authenticator: one that is merely left as it came (it holds
    // the realm) makes the engine send empty texts, and be asked again at once.
    const QString realm = authenticator->realm();
    *authenticator = QAuthenticator();
    if (!delegate_ || pendingChallenge_ || !engine_->page->isPageOrigin(requestURL))
        return;
    const auto pending = std::make_shared<PendingChallenge>();
    pendingChallenge_ = pending;
    const QPointer<WebView> self(this);
    delegate_->didReceiveAuthenticationChallenge(
        *this, AuthenticationChallenge{requestURL, requestURL.host(), realm},
        PendingChallenge::answer(pending));
    pending->wait();
    // The view may have gone while the member was asked; the page is still here (see the
    // destructor).
    if (self)
        pendingChallenge_.reset();
    if (const std::optional<net::URLCredential>& credential = pending->credential()) {
        authenticator->setUser(credential->user);
        authenticator->setPassword(credential->password);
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
