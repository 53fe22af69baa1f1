/*
 * Stores a request with its weakly held client, and reads or writes the properties that a request
 * carries inside the process.
 */
#include "platform/net/URLProtocol.h"

namespace net {

URLProtocol::URLProtocol(URLRequest request, std::weak_ptr<URLProtocolClient> client)
    : request_(std::move(request)), client_(std::move(client)) {}

QVariant URLProtocol::property(const QString& key, const URLRequest& request) {
    return request.properties.value(key);
}

void URLProtocol::setProperty(const QVariant& value, const QString& key, URLRequest& request) {
    // An earlier value under the same key is replaced.
    request.properties.insert(key, value);
}

} // namespace net
