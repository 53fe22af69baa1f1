// The app's pull-to-refresh control: grey, titled "Finding New Items", it runs its refresh
// function when pulled and ends a refresh that its owner has not ended within 5 seconds.
#pragma once

#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h" // RefreshControl.h needs the complete type

#include <functional>

namespace ferrolin {

class ZRRefreshControl : public ui::RefreshControl {
    Q_OBJECT
public:
    /// Milliseconds after a pull at which a refresh still running is ended.
    static constexpr int endRefreshingDelayMs = 5000;

    explicit ZRRefreshControl(std::function<void()> refreshFunction);

    const std::function<void()>& refreshFunction() const { return refreshFunction_; }
    void setRefreshFunction(std::function<void()> function) {
        refreshFunction_ = std::move(function);
    }

    /// Runs on every pull: calls the refresh function and schedules the end of the refresh.
    void refreshPulled();

private:
    std::function<void()> refreshFunction_;
};

} // namespace ferrolin
