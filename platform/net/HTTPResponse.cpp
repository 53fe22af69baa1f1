/*
 * Finds headers by a linear scan, where the first of several equal names wins, and derives the
 * media type from it.
 */
#include "platform/net/HTTPResponse.h"

namespace net {

QByteArray HTTPResponse::header(const QByteArray& name) const {
    for (const auto& [headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString HTTPResponse::mimeType() const {
    const QByteArray contentType = header("Content-Type");
    // Splitting an empty value still yields one part, so constFirst() has an element when the
    // header is absent.
    return QString::fromLatin1(contentType.split(';').constFirst().trimmed()).toLower();
}

} // namespace net
