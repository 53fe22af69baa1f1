// The app's pull-to-refresh control: grey, titled "Finding New Items", it runs its refresh
// function when pulled and ends a refresh that its owner has not ended within 5 seconds.
#pragma once

#include "Extensions/MainQueueScheduler.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h" // RefreshControl.h needs the complete type

#include <functional>

namespace ferrolin {

class ZRRefreshControl : public ui::RefreshControl {
    Q_OBJECT
public:
    /// Seconds after a pull at which a refresh still running is ended.
    static constexpr double endRefreshingDelay = 5;

    /// `scheduler` runs the end of a refresh that is still running after the delay.
    explicit ZRRefreshControl(std::function<void()> refreshFunction,
                              MainQueueScheduler scheduler = mainQueueScheduler());

    const std::function<void()>& refreshFunction() const { return refreshFunction_; }
    void setRefreshFunction(std::function<void()> function) {
        refreshFunction_ = std::move(function);
    }

    /// Runs on every pull: calls the refresh function and schedules the end of the refresh.
    void refreshPulled();

private:
    std::function<void()> refreshFunction_;
    MainQueueScheduler scheduler_;
};

} // namespace ferrolin
