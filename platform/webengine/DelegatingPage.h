// The page of one web view: asks the view about every navigation, keeps new windows in itself,
// stops a redirect that would carry the loaded request's headers to another origin, and notes
// what led to each main-frame load (PageHistory).
#pragma once

#include "platform/webengine/PageHistory.h"
#include "platform/webview/WebPageEngine.h"

#include <QUrl>
#include <QWebEnginePage>

namespace webengine {

class RequestHeaderInterceptor;

class DelegatingPage : public QWebEnginePage {
    Q_OBJECT
public:
    DelegatingPage(QWebEngineProfile* profile, RequestHeaderInterceptor& interceptor,
                   webview::WebPageEngineClient& client);

    /// The view goes before the page: every navigation after that is refused.
    void detach() { client_ = nullptr; }
    /// Whether `url` is of the scheme, host and port of the page's latest main-frame load.
    bool isPageOrigin(const QUrl& url) const;
    PageHistory& pageHistory() { return pageHistory_; }
    const PageHistory& pageHistory() const { return pageHistory_; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    // A page that opens a new window gets this one: the new page's request loads here.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }

private:
    RequestHeaderInterceptor& interceptor_;
    webview::WebPageEngineClient* client_;
    QUrl mainFrameURL_;
    PageHistory pageHistory_;
};

} // namespace webengine
