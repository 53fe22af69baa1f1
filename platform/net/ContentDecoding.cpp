#include "platform/net/ContentDecoding.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <variant>

namespace net {

namespace {

/// zlib's window bits for a gzip wrapper around the largest (32 KiB) window.
constexpr int gzipWindowBits = 15 + 16;
/// The first buffer for a body whose trailer gives no useful size.
constexpr qint64 initialOutputBytes = 64 * 1024;
/// zlib counts in unsigned int: a longer body is handed over in pieces of this size.
constexpr qsizetype largestPiece = 1 << 30;

NetworkError undecodable(const QString& description) {
    NetworkError error = NetworkError::withCode(NetworkError::cannotDecodeContentData);
    error.description = description;
    return error;
}

/// The size a gzip body states in its trailer (modulo 4 GiB); a hint for the buffer, not trusted.
qint64 statedSize(const QByteArray& body) {
    if (body.size() < 4)
        return 0;
    const auto* end = reinterpret_cast<const unsigned char*>(body.constData() + body.size());
    return qint64(end[-4]) | qint64(end[-3]) << 8 | qint64(end[-2]) << 16 | qint64(end[-1]) << 24;
}

/// `body` inflated, each of its gzip members in turn; an error when it is damaged, cut short
/// or inflates to more than `maximumBytes`.
std::variant<QByteArray, NetworkError> inflated(const QByteArray& body, qint64 maximumBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, gzipWindowBits) != Z_OK)
        return undecodable(QStringLiteral("The server's answer could not be decompressed."));
    // One byte over the bound is enough to know the body is too large.
    const qint64 limit = maximumBytes + 1;
    QByteArray output;
    output.resize(qsizetype(std::clamp(statedSize(body), initialOutputBytes, limit)));
    qsizetype consumed = 0;
    qsizetype produced = 0;
    int status = Z_OK;
    for (;;) {
        if (stream.avail_in == 0 && consumed < body.size()) {
            const qsizetype piece = std::min(body.size() - consumed, largestPiece);
            stream.next_in =
                reinterpret_cast<Bytef*>(const_cast<char*>(body.constData())) + consumed;
            stream.avail_in = uInt(piece);
            consumed += piece;
        }
        if (produced == output.size()) {
            if (produced >= limit)
                break;
            output.resize(qsizetype(std::min(qint64(output.size()) * 2, limit)));
        }
        stream.next_out = reinterpret_cast<Bytef*>(output.data()) + produced;
        stream.avail_out = uInt(std::min(output.size() - produced, largestPiece));
        const uInt room = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
        const bool inputLeft = stream.avail_in > 0 || consumed < body.size();
        if (status == Z_STREAM_END) {
            // Members may follow one another; the body ends with the last one.
            if (!inputLeft)
                break;
            if (inflateReset(&stream) != Z_OK)
                break;
            status = Z_OK;
            continue;
        }
        if (status != Z_OK && status != Z_BUF_ERROR)
            break;
        // No input left and no progress: the body stops inside a member.
        if (!inputLeft && stream.avail_out > 0)
            break;
    }
    inflateEnd(&stream);
    if (produced > maximumBytes)
        return NetworkError::withCode(NetworkError::dataLengthExceedsMaximum);
    if (status != Z_STREAM_END)
        return undecodable(QStringLiteral("The server's answer could not be decompressed."));
    output.truncate(produced);
    return output;
}

} // namespace

std::optional<NetworkError> ContentDecoding::decode(HTTPResponse& response, qint64 maximumBytes) {
    const QByteArray coding = response.header("Content-Encoding").trimmed().toLower();
    if (coding.isEmpty() || coding == "identity")
        return std::nullopt;
    if (coding != acceptedEncoding)
        return undecodable(QStringLiteral("The server's answer is in an unknown encoding: %1")
                               .arg(QString::fromLatin1(coding.left(64))));
    // An empty body (an answer to HEAD, a 204) has nothing to inflate.
    if (!response.body.isEmpty()) {
        std::variant<QByteArray, NetworkError> body = inflated(response.body, maximumBytes);
        if (auto* error = std::get_if<NetworkError>(&body))
            return std::move(*error);
        response.body = std::move(std::get<QByteArray>(body));
    }
    response.headers.removeIf([](const std::pair<QByteArray, QByteArray>& header) {
        return header.first.compare("Content-Encoding", Qt::CaseInsensitive) == 0 ||
               header.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
    });
    return std::nullopt;
}

} // namespace net
