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
    if (reply_ && !reply_->isFinished())
        reply_->abort();
}

} // namespace net
