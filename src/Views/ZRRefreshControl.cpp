/*
 * Runs a caller's function on each pull and, after a delay, ends the refresh if it is still going.
 * The scheduler is passed in, so the delay can be driven by something other than the main queue.
 */
#include "Views/ZRRefreshControl.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/Localizable.h"
#include "platform/ui/Font.h"

namespace ferrolin {

ZRRefreshControl::ZRRefreshControl(std::function<void()> refreshFunction,
                                   MainQueueScheduler scheduler)
    : refreshFunction_(std::move(refreshFunction)), scheduler_(std::move(scheduler)) {
    setTintColor(ui::Color::white(2.0 / 3.0));
    ui::TextAttributes attributes;
    attributes.font = ui::Font::system(14, ui::Font::Weight::Regular);
    attributes.foregroundColor = ui::Color::white(0.5);
    setAttributedTitle(ui::AttributedString(Localizable::feedRefreshTitle(), attributes));
    addAction(ui::ControlEvent::ValueChanged, [this] { refreshPulled(); });
}

void ZRRefreshControl::refreshPulled() {
    // The function may be empty; the end is scheduled all the same, so the control does not spin
    // on.
    if (refreshFunction_)
        refreshFunction_();
    scheduler_(endRefreshingDelay, boundTo(this, [this] {
                   // Checked when the delay has passed, since the owner may have ended the refresh
                   // by then.
                   if (isRefreshing())
                       endRefreshing();
               }));
}

} // namespace ferrolin
