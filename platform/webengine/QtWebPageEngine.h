// A web view's page on Qt WebEngine, with its own off-the-record profile: its cookies, cache and
// site data live in memory with the page and go with it.
#pragma once

#include "platform/webview/WebPageEngine.h"

#include <QObject>

#include <memory>

class QAuthenticator;
class QWebEngineProfile;
class QWebEngineView;

namespace webengine {

class DelegatingPage;
class PendingChallenge;
class RequestHeaderInterceptor;

// A QObject so that the page's signals reach it only while it lives.
class QtWebPageEngine : public QObject, public webview::WebPageEngine {
public:
    QtWebPageEngine(QWidget* parent, webview::WebPageEngineClient& client);
    ~QtWebPageEngine() override;

    void setCookie(const QNetworkCookie& cookie) override;
    void setHttpUserAgent(const QString& userAgent) override;
    void load(const QUrl& url, const QList<Header>& headers) override;
    void setHtml(const QString& html, const QUrl& baseURL) override;
    void stop() override;
    QUrl url() const override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    void runJavaScript(const QString& script,
                       std::function<void(const QVariant&)> completion) override;
    void setGeometry(const QRect& rect) override;

private:
    /// The history entries going back and forward lead to (PageHistory), -1 when none.
    int backTarget() const;
    int forwardTarget() const;
    void loadingChanged(int status, int errorCode, const QString& errorText);
    /// Asks the client and waits for its answer; `authenticator` is filled, or left empty
    /// to cancel.
    void authenticationRequired(const QUrl& requestURL, QAuthenticator* authenticator);
    /// For an engine that goes while its page is still inside one of its own calls further
    /// down the stack: the page, its view and its profile go once the event loop is back
    /// below that call.
    void releaseLater();

    webview::WebPageEngineClient& client_;
    QWebEngineProfile* profile_;
    RequestHeaderInterceptor* interceptor_;
    DelegatingPage* page_;
    QWebEngineView* view_;
    /// The challenge the client is answering, while it does.
    std::shared_ptr<PendingChallenge> pendingChallenge_;
};

} // namespace webengine
