// What a bar shows for one of its items. A button the bar makes from an item's title or image
// (or its back button) is the bar's own; an item's custom view stays the item's: the bar only
// takes it in and out, so the item can be shown again, and deletes it only when the item went
// while the bar still showed its view.
#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace ui {

class View;

class BarItemView {
public:
    /// The item's custom view, else a button the bar makes for it in `tint`.
    static BarItemView forItem(const std::shared_ptr<BarButtonItem>& item, const Color& tint);
    /// A view the bar made for itself.
    static BarItemView ownedByBar(View* view);

    View* view() const { return view_; }
    /// Takes the view out of `bar`; deletes it if it was the bar's or its item has gone.
    void takeDown(const View* bar) const;
    /// Hands a custom view whose item lives back to the item before `bar` is deleted (which
    /// deletes the views still in it).
    void release(const View* bar) const;

private:
    BarItemView(View* view, std::weak_ptr<BarButtonItem> item, bool ownedByBar);
    bool isOrphan() const { return ownedByBar_ || item_.expired(); }

    QPointer<View> view_;
    std::weak_ptr<BarButtonItem> item_;
    bool ownedByBar_;
};

/// Takes out of `bar` each view of `before` that is not among `shown`, what the bar shows now.
void takeDownViewsNoLongerShown(const std::vector<BarItemView>& before,
                                const std::vector<View*>& shown, const View* bar);

} // namespace ui
