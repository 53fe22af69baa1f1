#include "platform/webengine/QtWebPageEngine.h"

#include "platform/webengine/DelegatingPage.h"
#include "platform/webengine/RequestHeaderInterceptor.h"

#include <QPointer>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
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

    QWebEngineCookieStore* store = profile_->cookieStore();
    QObject::connect(store, &QWebEngineCookieStore::cookieAdded, page_,
                     [this](const QNetworkCookie& cookie) { client_.cookieAdded(cookie); });
    QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, page_,
                     [this](const QNetworkCookie& cookie) { client_.cookieRemoved(cookie); });
    QObject::connect(page_, &QWebEnginePage::loadingChanged, page_,
                     [this](const QWebEngineLoadingInfo& info) {
                         loadingChanged(info.status(), info.errorCode(), info.errorString());
                     });
    // Trust is the engine's to judge; what it does not trust is never shown.
    QObject::connect(page_, &QWebEnginePage::certificateError, page_,
                     [](QWebEngineCertificateError error) { error.rejectCertificate(); });
    view_->show();
}

QtWebPageEngine::~QtWebPageEngine() {
    // The page must go before its profile.
    delete view_;
    delete page_;
    delete profile_;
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

bool QtWebPageEngine::canGoBack() const {
    return page_->history()->canGoBack();
}

bool QtWebPageEngine::canGoForward() const {
    return page_->history()->canGoForward();
}

void QtWebPageEngine::goBack() {
    page_->triggerAction(QWebEnginePage::Back);
}

void QtWebPageEngine::goForward() {
    page_->triggerAction(QWebEnginePage::Forward);
}

void QtWebPageEngine::runJavaScript(const QString& script,
                                    std::function<void(const QVariant&)> completion) {
    page_->runJavaScript(script, std::move(completion));
}

void QtWebPageEngine::setGeometry(const QRect& rect) {
    view_->setGeometry(rect);
}

} // namespace webengine
