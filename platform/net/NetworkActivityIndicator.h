// The count of requests under way, behind the network-activity indicator.
//
// The session managers count their tasks here; whoever shows the indicator switches it on and
// listens for changes. Used on the main thread only.
#pragma once

#include <functional>

namespace net {

class NetworkActivityIndicator {
public:
    using ChangeHandler = std::function<void(bool visible, int activityCount)>;

    /// The process's indicator.
    static NetworkActivityIndicator& shared();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int activityCount() const { return activityCount_; }
    /// Whether the indicator shows: switched on and at least one request under way.
    bool isVisible() const { return enabled_ && activityCount_ > 0; }

    void incrementActivityCount();
    void decrementActivityCount();
    /// Called after every change of the count or of the switch.
    void setChangeHandler(ChangeHandler handler);

private:
    void changed();

    bool enabled_ = false;
    int activityCount_ = 0;
    ChangeHandler handler_;
};

} // namespace net
