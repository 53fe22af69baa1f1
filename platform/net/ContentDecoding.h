// Undoes the content coding of an answer's body: gzip is inflated, identity (or none) stays as
// it came, any other coding is an error. The inflated body is held to a bound, so a small body
// that expands without end (a compression bomb) fails like an answer that is too long.
#pragma once

#include "platform/net/HTTPResponse.h"
#include "platform/net/NetworkError.h"

#include <QtGlobal>
#include <optional>

namespace net {

class ContentDecoding {
public:
    /// The coding a session asks for when it decodes answers itself.
    static constexpr const char* acceptedEncoding = "gzip";

    /// Replaces the body of `response` with its decoded bytes and drops the headers that
    /// described the coded body (Content-Encoding, Content-Length). An error when the coding is
    /// unknown (cannotDecodeContentData), the body is damaged (cannotDecodeContentData) or it
    /// decodes to more than `maximumBytes` (dataLengthExceedsMaximum); `response` is then left
    /// as it was.
    static std::optional<NetworkError> decode(HTTPResponse& response, qint64 maximumBytes);
};

} // namespace net
