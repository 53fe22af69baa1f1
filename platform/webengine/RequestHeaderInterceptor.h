// Adds the headers of a request that a web view loads to that one request, as the engine sends
// it, and to nothing else.
#pragma once

#include "platform/webview/WebPageEngine.h"

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <optional>

namespace webengine {

class RequestHeaderInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    /// The headers for the next main-frame request of exactly `url`; replaces any that
    /// were not sent yet.
    void expect(const QUrl& url, const QList<webview::WebPageEngine::Header>& headers);
    void clear() {
        pending_.reset();
        headerOrigin_.reset();
    }
    /// The view's load ended: later requests are new navigations, never its redirects.
    void loadEnded() { headerOrigin_.reset(); }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    /// Whether following a redirect of the current load to `redirectURL` would take the
    /// headers to another origin (the engine keeps a request's headers across its redirects,
    /// and the interceptor sees a redirect only once it has been followed).
    bool wouldCarryHeadersAway(const QUrl& redirectURL) const;

private:
    struct Pending {
        QUrl url;
        QList<webview::WebPageEngine::Header> headers;
    };
    std::optional<Pending> pending_;
    /// The origin given headers in the load under way.
    std::optional<QUrl> headerOrigin_;
};

} // namespace webengine
