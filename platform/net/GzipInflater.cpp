#include "platform/net/GzipInflater.h"

#include <zlib.h>

#include <algorithm>
#include <utility>

namespace net {

namespace {

/// zlib's window bits for a gzip wrapper around the largest (32 KiB) window.
constexpr int gzipWindowBits = 15 + 16;
/// The first output buffer; it doubles as the body grows, up to this many bytes.
constexpr qsizetype initialOutputBytes = 64 * 1024;
/// Past this the buffer is made as large as the bound allows, in one step: its pages take
/// memory only once they are written, where doubling a large buffer can hold the old and the
/// new one at once.
constexpr qsizetype largestDoubledBytes = 1024 * 1024;
/// zlib counts in unsigned int: longer input is handed over in pieces of this size.
constexpr qsizetype largestPiece = 1 << 30;

NetworkError undecodable() {
    NetworkError error = NetworkError::withCode(NetworkError::cannotDecodeContentData);
    error.description = QStringLiteral("The server's answer could not be decompressed.");
    return error;
}

} // namespace

struct GzipInflater::Stream {
    z_stream z{};
    bool ready = false;
    Stream() { ready = inflateInit2(&z, gzipWindowBits) == Z_OK; }
    ~Stream() {
        if (ready)
            inflateEnd(&z);
    }
};

GzipInflater::GzipInflater(qint64 maximumBytes)
    : maximumBytes_(maximumBytes), stream_(std::make_unique<Stream>()) {
    if (!stream_->ready)
        fail(undecodable());
}

GzipInflater::~GzipInflater() = default;

void GzipInflater::fail(NetworkError error) {
    if (!error_)
        error_ = std::move(error);
    // What was inflated is no answer; let it go at once.
    output_ = QByteArray();
}

bool GzipInflater::feed(QByteArrayView piece) {
    if (error_)
        return false;
    z_stream& z = stream_->z;
    // One byte over the bound is enough to know the body is too large.
    const qint64 limit = maximumBytes_ + 1;
    qsizetype consumed = 0;
    while (consumed < piece.size()) {
        if (z.avail_in == 0) {
            const qsizetype length = std::min(piece.size() - consumed, largestPiece);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data())) + consumed;
            z.avail_in = uInt(length);
            consumed += length;
        }
        while (z.avail_in > 0) {
            if (betweenMembers_) {
                // The previous member ended and more follows: it must be another member.
                if (sawInput_ && inflateReset(&z) != Z_OK) {
                    fail(undecodable());
                    return false;
                }
                betweenMembers_ = false;
                sawInput_ = true;
            }
            // Past the bound the body fails below, so a full buffer is always below the limit.
            if (produced_ == output_.size()) {
                const qint64 grown = output_.size() >= largestDoubledBytes
                                         ? limit
                                         : std::max<qint64>(initialOutputBytes, output_.size() * 2);
                output_.resize(qsizetype(std::min(grown, limit)));
            }
            z.next_out = reinterpret_cast<Bytef*>(output_.data()) + produced_;
            z.avail_out = uInt(std::min(output_.size() - produced_, largestPiece));
            const uInt room = z.avail_out;
            const int status = inflate(&z, Z_NO_FLUSH);
            produced_ += room - z.avail_out;
            if (produced_ > maximumBytes_) {
                fail(NetworkError::withCode(NetworkError::dataLengthExceedsMaximum));
                return false;
            }
            if (status == Z_STREAM_END) {
                betweenMembers_ = true;
                continue;
            }
            // Z_BUF_ERROR only says no progress was possible, which with room left on both
            // sides cannot go on.
            const bool stuck = status == Z_BUF_ERROR && z.avail_out == room && z.avail_out > 0;
            if ((status != Z_OK && status != Z_BUF_ERROR) || stuck) {
                fail(undecodable());
                return false;
            }
        }
    }
    return true;
}

std::variant<QByteArray, NetworkError> GzipInflater::finish() {
    if (error_)
        return *error_;
    // Input that stopped inside a member is a body cut short.
    if (sawInput_ && !betweenMembers_) {
        fail(undecodable());
        return *error_;
    }
    output_.truncate(produced_);
    produced_ = 0;
    return std::exchange(output_, QByteArray());
}

} // namespace net
