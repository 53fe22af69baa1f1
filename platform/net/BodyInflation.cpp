/*
 * Moves pieces from the receiving thread to the inflater through a queue guarded by a mutex. At
 * most one drain runs at a time, and it inflates and calls back with the mutex released. Objects
 * must be held by a shared_ptr, since a scheduled drain keeps its own reference.
 */
#include "platform/net/BodyInflation.h"

#include "platform/foundation/DispatchQueue.h"

namespace net {

BodyInflation::BodyInflation(qint64 maximumBytes, std::function<void()> tooLarge)
    : tooLarge_(std::move(tooLarge)), inflater_(maximumBytes) {}

void BodyInflation::append(QByteArray piece) {
    if (piece.isEmpty())
        return;
    const std::lock_guard lock(mutex_);
    if (ended_)
        return;
    pending_.push_back(std::move(piece));
    scheduleDrain();
}

void BodyInflation::end(QByteArray lastPiece, std::function<void(Result)> done) {
    const std::lock_guard lock(mutex_);
    if (ended_)
        return;
    if (!lastPiece.isEmpty())
        pending_.push_back(std::move(lastPiece));
    ended_ = true;
    done_ = std::move(done);
    scheduleDrain();
}

void BodyInflation::scheduleDrain() {
    if (draining_)
        return;
    draining_ = true;
    foundation::DispatchQueue::global().async([self = shared_from_this()] { self->drain(); });
}

void BodyInflation::drain() {
    for (;;) {
        QByteArray piece;
        std::function<void(Result)> done;
        {
            const std::lock_guard lock(mutex_);
            if (pending_.empty()) {
                // Cleared under the same lock that found the queue empty, so a piece appended
                // afterwards starts a new drain instead of being stranded.
                draining_ = false;
                if (!ended_ || !done_)
                    return;
                done = std::move(done_);
                done_ = nullptr;
            } else {
                piece = std::move(pending_.front());
                pending_.pop_front();
            }
        }
        if (done) {
            done(inflater_.finish());
            return;
        }
        // After a failure, later pieces are still taken off the queue but feed refuses them; this
        // check keeps tooLarge_ from being called for each.
        const bool failedBefore = inflater_.error().has_value();
        if (!inflater_.feed(piece) && !failedBefore &&
            inflater_.error()->code == NetworkError::dataLengthExceedsMaximum && tooLarge_)
            tooLarge_();
    }
}

} // namespace net
