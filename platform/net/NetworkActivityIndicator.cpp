/*
 * Keeps a count and a switch, and reports both to one handler after each change.
 */
#include "platform/net/NetworkActivityIndicator.h"

#include <algorithm>

namespace net {

NetworkActivityIndicator& NetworkActivityIndicator::shared() {
    // Allocated once and never deleted, so it can still be used while static objects are destroyed
    // at exit.
    static NetworkActivityIndicator& indicator = *new NetworkActivityIndicator();
    return indicator;
}

void NetworkActivityIndicator::setEnabled(bool enabled) {
    enabled_ = enabled;
    changed();
}

void NetworkActivityIndicator::incrementActivityCount() {
    ++activityCount_;
    changed();
}

void NetworkActivityIndicator::decrementActivityCount() {
    // Surplus decrements leave the count at zero.
    activityCount_ = std::max(0, activityCount_ - 1);
    changed();
}

void NetworkActivityIndicator::setChangeHandler(ChangeHandler handler) {
    handler_ = std::move(handler);
}

void NetworkActivityIndicator::changed() {
    if (handler_)
        handler_(isVisible(), activityCount_);
}

} // namespace net
