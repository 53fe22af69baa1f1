// What a URL protocol tells the loader that asked it to load a request.
#pragma once

#include "platform/net/HTTPResponse.h"
#include "platform/net/NetworkError.h"

#include <QByteArray>

namespace net {

/// Whether a loaded response may go into the URL cache.
enum class URLCacheStoragePolicy { allowed, allowedInMemoryOnly, notAllowed };

class URLProtocol;

class URLProtocolClient {
public:
    virtual ~URLProtocolClient() = default;

    virtual void didReceiveResponse(URLProtocol& protocol, const HTTPResponse& response,
                                    URLCacheStoragePolicy policy) = 0;
    virtual void didLoadData(URLProtocol& protocol, const QByteArray& data) = 0;
    virtual void didFinishLoading(URLProtocol& protocol) = 0;
    virtual void didFailWithError(URLProtocol& protocol, const NetworkError& error) = 0;
};

} // namespace net
