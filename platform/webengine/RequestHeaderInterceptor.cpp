/*
 * Holds headers from expect() until interceptRequest() meets the matching main-frame request, then
 * remembers that request's URL so wouldCarryHeadersAway() can judge redirects until the load ends.
 */
#include "platform/webengine/RequestHeaderInterceptor.h"

namespace webengine {
namespace {
bool sameOriginForHeaders(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(-1) == b.port(-1);
}
} // namespace

void RequestHeaderInterceptor::expect(const QUrl& url,
                                      const QList<webview::WebPageEngine::Header>& headers) {
    headerOrigin_.reset();
    if (headers.isEmpty())
        pending_.reset();
    else
        pending_ = Pending{url, headers};
}

bool RequestHeaderInterceptor::wouldCarryHeadersAway(const QUrl& redirectURL) const {
    return headerOrigin_ && !sameOriginForHeaders(redirectURL, *headerOrigin_);
}

void RequestHeaderInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
        return;
    if (!pending_ || info.requestUrl() != pending_->url)
        return;
    for (const webview::WebPageEngine::Header& header : pending_->headers)
        info.setHttpHeader(header.first, header.second);
    headerOrigin_ = info.requestUrl();
    // Spent on first use: a later request for the same URL goes out without them.
    pending_.reset();
}

} // namespace webengine
