#include "platform/webengine/QtWebPageEngine.h"

#include "platform/webengine/DelegatingPage.h"
#include "platform/webengine/PendingChallenge.h"
#include "platform/webengine/RequestHeaderInterceptor.h"

#include <QAuthenticator>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace webengine {

using webview::WebPageEngineClient;

QtWebPageEngine::QtWebPageEngine(QWidget* parent, WebPageEngineClient& client)
    : client_(client), profile_(new QWebEngineProfile(parent)),
      interceptor_(new RequestHeaderInterceptor(profile_)),
      page_(new DelegatingPage(profile_, *interceptor_, client)),
      view_(new QWebEngineView(parent)) {
    profile_->setUrlRequestInterceptor(interceptor_);
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    view_->setPage(page_);
    // A failed load is the view's to tell, in the platform's words; the page keeps what it
    // showed instead of the engine's own error page.
    page_->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);

    QWebEngineCookieStore* store = profile_->cookieStore();
    QObject::connect(store, &QWebEngineCookieStore::cookieAdded, this,
                     [this](const QNetworkCookie& cookie) { client_.cookieAdded(cookie); });
    QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, this,
                     [this](const QNetworkCookie& cookie) { client_.cookieRemoved(cookie); });
    QObject::connect(page_, &QWebEnginePage::loadingChanged, this,
                     [this](const QWebEngineLoadingInfo& info) {
                         loadingChanged(info.status(), info.errorCode(), info.errorString());
                     });
    // Trust is the engine's to judge; what it does not trust is never shown.
    QObject::connect(page_, &QWebEnginePage::certificateError, page_,
                     [](QWebEngineCertificateError error) { error.rejectCertificate(); });
    QObject::connect(page_, &QWebEnginePage::authenticationRequired, this,
                     [this](const QUrl& requestURL, QAuthenticator* authenticator) {
                         authenticationRequired(requestURL, authenticator);
                     });
    // A proxy's challenge is cancelled: the engine would otherwise answer it with empty texts,
    // again and again.
    QObject::connect(page_, &QWebEnginePage::proxyAuthenticationRequired, this,
                     [](const QUrl&, QAuthenticator* authenticator, const QString&) {
                         *authenticator = QAuthenticator();
                     });
    // Focus given to the view the page is shown in goes into the page.
    parent->setFocusProxy(view_);
    view_->show();
}

QtWebPageEngine::~QtWebPageEngine() {
    if (pendingChallenge_) {
        pendingChallenge_->abandon();
        releaseLater();
        return;
    }
    // The page must go before its profile.
    delete view_;
    delete page_;
    delete profile_;
}

void QtWebPageEngine::releaseLater() {
    page_->detach();
    view_->hide();
    view_->setParent(nullptr);
    profile_->setParent(nullptr);
    // Queued in the order they must go: the page before its profile.
    view_->deleteLater();
    page_->deleteLater();
    profile_->deleteLater();
    view_ = nullptr;
    page_ = nullptr;
    profile_ = nullptr;
}

void QtWebPageEngine::authenticationRequired(const QUrl& requestURL,
                                             QAuthenticator* authenticator) {
    // Only the page's own server may ask the member, one at a time; any other challenge is
    // cancelled. A cancel is a null authenticator: one that is merely left as it came (it holds
    // the realm) makes the engine send empty texts, and be asked again at once.
    const QString realm = authenticator->realm();
    *authenticator = QAuthenticator();
    if (pendingChallenge_ || !page_->isPageOrigin(requestURL))
        return;
    const auto pending = std::make_shared<PendingChallenge>();
    pendingChallenge_ = pending;
    client_.authenticationRequired(
        webview::AuthenticationChallenge{requestURL, requestURL.host(), realm},
        PendingChallenge::answer(pending));
    pending->wait();
    // The engine may have gone while the member was asked (see the destructor); the page and
    // its authenticator are still here.
    if (!pending->abandoned())
        pendingChallenge_.reset();
    if (const std::optional<net::URLCredential>& credential = pending->credential()) {
        authenticator->setUser(credential->user);
        authenticator->setPassword(credential->password);
    }
}

void QtWebPageEngine::loadingChanged(int status, int errorCode, const QString& errorText) {
    switch (status) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        client_.loadingStarted();
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        // A stopped load may report after the load that replaced it has begun.
        client_.loadingEnded(WebPageEngineClient::LoadEnd::Stopped, errorCode, errorText);
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        interceptor_->loadEnded();
        page_->pageHistory().committed(page_->history()->currentItemIndex());
        client_.loadingEnded(WebPageEngineClient::LoadEnd::Succeeded, errorCode, errorText);
        return;
    default:
        interceptor_->loadEnded();
        client_.loadingEnded(WebPageEngineClient::LoadEnd::Failed, errorCode, errorText);
        return;
    }
}

void QtWebPageEngine::setCookie(const QNetworkCookie& cookie) {
    profile_->cookieStore()->setCookie(cookie);
}

void QtWebPageEngine::setHttpUserAgent(const QString& userAgent) {
    profile_->setHttpUserAgent(userAgent);
}

void QtWebPageEngine::load(const QUrl& url, const QList<Header>& headers) {
    interceptor_->expect(url, headers);
    page_->load(url);
}

void QtWebPageEngine::setHtml(const QString& html, const QUrl& baseURL) {
    interceptor_->clear();
    page_->setHtml(html, baseURL);
}

void QtWebPageEngine::stop() {
    page_->triggerAction(QWebEnginePage::Stop);
}

QUrl QtWebPageEngine::url() const {
    return page_->url();
}

int QtWebPageEngine::backTarget() const {
    return page_->pageHistory().backTarget(page_->history()->currentItemIndex());
}

int QtWebPageEngine::forwardTarget() const {
    const QWebEngineHistory* history = page_->history();
    return page_->pageHistory().forwardTarget(history->currentItemIndex(), history->count());
}

bool QtWebPageEngine::canGoBack() const {
    return backTarget() >= 0;
}

bool QtWebPageEngine::canGoForward() const {
    return forwardTarget() >= 0;
}

void QtWebPageEngine::goBack() {
    if (const int target = backTarget(); target >= 0)
        page_->history()->goToItem(page_->history()->itemAt(target));
}

void QtWebPageEngine::goForward() {
    if (const int target = forwardTarget(); target >= 0)
        page_->history()->goToItem(page_->history()->itemAt(target));
}

void QtWebPageEngine::runJavaScript(const QString& script,
                                    std::function<void(const QVariant&)> completion) {
    page_->runJavaScript(script, std::move(completion));
}

void QtWebPageEngine::setGeometry(const QRect& rect) {
    view_->setGeometry(rect);
}

} // namespace webengine
