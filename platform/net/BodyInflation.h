// The inflation of one compressed answer while it arrives. The thread that receives the body
// hands each piece over as it comes and goes on at once; the pieces are inflated in order on
// the global queue, one at a time. When the inflated body grows past the bound, `tooLarge` is
// called (once, on that background thread) so that the receiver can stop the transfer early.
// After the last piece, `end` hands the whole inflated body, or the error, to a continuation
// that runs on the background thread too, where the body is then parsed.
#pragma once

#include "platform/net/GzipInflater.h"

#include <QByteArray>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <variant>

namespace net {

class BodyInflation : public std::enable_shared_from_this<BodyInflation> {
public:
    using Result = std::variant<QByteArray, NetworkError>;

    BodyInflation(qint64 maximumBytes, std::function<void()> tooLarge);

    /// Queues the next piece of the body; returns at once.
    void append(QByteArray piece);
    /// Queues the last piece; `done` receives the body once all of it is inflated.
    void end(QByteArray lastPiece, std::function<void(Result)> done);

private:
    /// Starts draining unless a drain is under way. Called with the lock held.
    void scheduleDrain();
    void drain();

    std::function<void()> tooLarge_;
    GzipInflater inflater_; // touched only by the one drain under way
    std::mutex mutex_;
    std::deque<QByteArray> pending_;
    std::function<void(Result)> done_;
    bool ended_ = false;
    bool draining_ = false;
};

} // namespace net
