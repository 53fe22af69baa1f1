/*
 * Ties a view in a bar to the question of who deletes it. Views the bar made, and custom views
 * whose item has expired, count as orphans and are deleted when taken down; others are just
 * removed.
 */
#include "platform/ui/BarItemView.h"

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace ui {

BarItemView::BarItemView(View* view, std::weak_ptr<BarButtonItem> item, bool ownedByBar)
    : view_(view), item_(std::move(item)), ownedByBar_(ownedByBar) {}

BarItemView BarItemView::forItem(const std::shared_ptr<BarButtonItem>& item, const Color& tint) {
    if (View* custom = item->customView())
        return BarItemView(custom, item, false);
    return BarItemView(makeBarButton(item, tint), item, true);
}

BarItemView BarItemView::ownedByBar(View* view) {
    return BarItemView(view, {}, true);
}

void BarItemView::takeDown(const View* bar) const {
    // The view may be deleted or already sit in another bar, which must keep it.
    if (!view_ || view_->superview() != bar)
        return;
    view_->removeFromSuperview();
    // Later: the bar often changes from inside a tap on one of its own buttons.
    if (isOrphan())
        view_->deleteLater();
}

void BarItemView::release(const View* bar) const {
    // An orphan stays in the bar, to be deleted along with it.
    if (view_ && view_->superview() == bar && !isOrphan())
        view_->removeFromSuperview();
}

void takeDownViewsNoLongerShown(const std::vector<BarItemView>& before,
                                const std::vector<View*>& shown, const View* bar) {
    // Compares view pointers, so a custom view shown both before and after stays in place.
    for (const BarItemView& entry : before)
        if (std::find(shown.begin(), shown.end(), entry.view()) == shown.end())
            entry.takeDown(bar);
}

} // namespace ui
