// Inflates a gzip body handed over in pieces as it arrives, holding the inflated bytes to a
// bound: a small body that expands without end (a compression bomb) fails as soon as it has
// inflated past the bound, not once all of it has arrived. Members may follow one another; the
// body ends with the last one. Not thread-safe: one thread at a time feeds it.
#pragma once

#include "platform/net/NetworkError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <optional>
#include <variant>

namespace net {

class GzipInflater {
public:
    explicit GzipInflater(qint64 maximumBytes);
    ~GzipInflater();
    GzipInflater(const GzipInflater&) = delete;
    GzipInflater& operator=(const GzipInflater&) = delete;

    /// Inflates the next piece of the body. False once the body is known to be damaged or too
    /// large (error() says which); later pieces are then ignored.
    bool feed(QByteArrayView piece);
    /// The error that stopped the body, if any.
    const std::optional<NetworkError>& error() const { return error_; }
    /// The whole inflated body, once every piece is in: an error when it is damaged, stops inside
    /// a member, or inflates to more than the bound. An empty body inflates to nothing.
    std::variant<QByteArray, NetworkError> finish();

private:
    struct Stream;
    void fail(NetworkError error);

    qint64 maximumBytes_;
    std::unique_ptr<Stream> stream_;
    QByteArray output_;
    qsizetype produced_ = 0;
    bool sawInput_ = false;
    bool betweenMembers_ = true;
    std::optional<NetworkError> error_;
};

} // namespace net
