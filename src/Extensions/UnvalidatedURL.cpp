/*
 * Keeps the JSON string as received and parses it only on request, so a wrong JSON type fails in
 * decoding and a bad address fails later.
 */
#include "Extensions/UnvalidatedURL.h"

namespace ferrolin {

std::optional<UnvalidatedURL> UnvalidatedURL::decode(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    UnvalidatedURL decoded;
    decoded.text_ = value.toString();
    return decoded;
}

std::optional<QUrl> UnvalidatedURL::url() const {
    if (text_.isEmpty())
        return std::nullopt;
    // Strict mode refuses text that QUrl's default tolerant mode would repair, such as an address
    // holding a space.
    QUrl url(text_, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace ferrolin
