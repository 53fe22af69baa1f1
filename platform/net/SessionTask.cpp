#include "platform/net/SessionTask.h"

#include <QNetworkReply>

namespace net {

SessionTask::SessionTask(int identifier, URLRequest request,
                         JSONResponseSerializer responseSerializer, Completion completion,
                         ProgressHandler progress)
    : identifier_(identifier), request_(std::move(request)),
      responseSerializer_(std::move(responseSerializer)), completion_(std::move(completion)),
      progress_(std::move(progress)) {}

void SessionTask::cancel() {
    if (state_ != State::running)
        return;
    state_ = State::canceling;
    stop(StopReason::cancelled);
}

void SessionTask::stop(StopReason reason) {
    stopReason_ = reason;
    // A reply that has failed by itself (an error status, a refused connection) finishes on the
    // next turn; aborting it in between would fail it a second time.
    if (reply_ && !reply_->isFinished() && reply_->error() == QNetworkReply::NoError)
        reply_->abort();
}

void SessionTask::refuseAsTooLarge() {
    if (state_ == State::running && stopReason_ == StopReason::none)
        stop(StopReason::tooLarge);
}

} // namespace net
