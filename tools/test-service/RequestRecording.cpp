/*
 * Counts every request and, while keeping is on, queues the latest ones. `bodyBytes_` is the sum
 * of the queued bodies, so it changes with every insertion and removal.
 */
#include "tools/test-service/RequestRecording.h"

#include <utility>

namespace testservice {

void RequestRecording::setKept(bool kept) {
    kept_ = kept;
    if (!kept_) {
        requests_.clear();
        bodyBytes_ = 0;
    }
}

void RequestRecording::add(RecordedRequest request) {
    ++count_;
    if (!kept_)
        return;
    // The size is read before the move below takes the body away.
    bodyBytes_ += request.body.size();
    requests_.push_back(std::move(request));
    // With a byte bound of 10, bodies of 6 and 7 make 13, so the older goes and 7 remain.
    while (requests_.size() > maximumRequests_ ||
           (bodyBytes_ > maximumBodyBytes_ && requests_.size() > 1)) {
        bodyBytes_ -= requests_.front().body.size();
        requests_.pop_front();
    }
}

std::vector<RecordedRequest> RequestRecording::requests() const {
    return {requests_.begin(), requests_.end()};
}

void RequestRecording::clear() {
    requests_.clear();
    bodyBytes_ = 0;
    count_ = 0;
}

} // namespace testservice
