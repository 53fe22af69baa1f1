/*
 * Reads and writes request headers by a linear search that ignores case and ends at the first
 * match.
 */
#include "platform/net/URLRequest.h"

namespace net {

void URLRequest::setValue(const QByteArray& value, const QByteArray& header) {
    for (Header& existing : headers) {
        if (existing.first.compare(header, Qt::CaseInsensitive) == 0) {
            // Only the value changes: setting "accept" over "Accept" keeps the old spelling and
            // position.
            existing.second = value;
            return;
        }
    }
    headers.append({header, value});
}

std::optional<QByteArray> URLRequest::value(const QByteArray& header) const {
    for (const Header& existing : headers) {
        if (existing.first.compare(header, Qt::CaseInsensitive) == 0)
            return existing.second;
    }
    return std::nullopt;
}

} // namespace net
