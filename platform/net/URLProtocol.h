// A loader of requests that a URL-loading system hands over: it decides whether it takes a
// request (a static `canInit` of each subclass), then loads it between `startLoading` and
// `stopLoading`, telling its client what arrives.
//
// Requests carry properties that never go on the wire; a protocol marks the requests it sends
// itself with one, so it does not take them over again.
#pragma once

#include "platform/net/URLProtocolClient.h"
#include "platform/net/URLRequest.h"

#include <QVariant>
#include <memory>

namespace net {

class URLProtocol {
public:
    /// Loads `request` for `client`, which the protocol holds weakly.
    URLProtocol(URLRequest request, std::weak_ptr<URLProtocolClient> client);
    virtual ~URLProtocol() = default;
    URLProtocol(const URLProtocol&) = delete;
    URLProtocol& operator=(const URLProtocol&) = delete;

    const URLRequest& request() const { return request_; }
    /// The loader to tell, or none once it is gone.
    std::shared_ptr<URLProtocolClient> client() const { return client_.lock(); }

    virtual void startLoading() = 0;
    virtual void stopLoading() = 0;

    /// The property `key` of `request`; invalid when it has none.
    static QVariant property(const QString& key, const URLRequest& request);
    static void setProperty(const QVariant& value, const QString& key, URLRequest& request);

private:
    URLRequest request_;
    std::weak_ptr<URLProtocolClient> client_;
};

} // namespace net
