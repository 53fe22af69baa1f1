/*
 * Lays bar button items out in a row. `setItems` makes one `itemViews_` entry per item, null for
 * system items, and keeps the wrappers in `shownViews_` for a later release; `layoutSubviews` then
 * walks `items_` and `itemViews_` by one index, so the two must stay equal in length.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace ui {

Toolbar::Toolbar(const QRectF& frame) : View(frame) {
    setBackgroundColor(Color::white(0.97));
}

Toolbar::~Toolbar() {
    for (const BarItemView& shown : shownViews_)
        shown.release(this);
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    const std::vector<BarItemView> shownBefore = std::move(shownViews_);
    shownViews_.clear();
    itemViews_.clear();
    items_ = std::move(items);
    for (const auto& item : items_) {
        View* view = nullptr;
        if (item->systemItem() == BarButtonItem::SystemItem::None) {
            shownViews_.push_back(BarItemView::forItem(item, tintColor()));
            view = shownViews_.back().view();
        }
        itemViews_.push_back(view);
    }
    // Needs the finished new list beside the old wrappers, to tell a view shown again from one
    // that goes.
    takeDownViewsNoLongerShown(shownBefore, itemViews_, this);
    for (View* view : itemViews_)
        if (view)
            addSubview(view);
    setNeedsLayout();
}

void Toolbar::layoutSubviews() {
    const double h = bounds().height();
    std::vector<QSizeF> sizes;
    double fixed = 0;
    int flexible = 0;
    int shown = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        View* view = itemViews_[i];
        if (!view) {
            sizes.emplace_back();
            flexible += items_[i]->systemItem() == BarButtonItem::SystemItem::FlexibleSpace;
            continue;
        }
        QSizeF size = view->intrinsicContentSize();
        // A negative width or height means no intrinsic size, so the view keeps its current one.
        if (size.width() < 0 || size.height() < 0)
            size = view->size();
        sizes.push_back(size);
        fixed += size.width();
        ++shown;
    }
    const double spacing = shown > 1 ? itemSpacing * (shown - 1) : 0;
    // At width 375, with buttons of 60 and 80 around one flexible space, 375 - 32 - 140 - 8 leaves
    // 195: the second button starts at 16 + 60 + 195 + 8 = 279 and ends at 359, the right margin.
    // Buttons too wide leave 0, not a negative space.
    const double spare = std::max(0.0, bounds().width() - 2 * sideMargin - fixed - spacing);
    const double flexibleWidth = flexible > 0 ? spare / flexible : 0;
    double x = sideMargin;
    bool previousShown = false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        View* view = itemViews_[i];
        if (!view) {
            if (items_[i]->systemItem() == BarButtonItem::SystemItem::FlexibleSpace)
                x += flexibleWidth;
            continue;
        }
        if (previousShown)
            x += itemSpacing;
        view->setFrame(QRectF(x, (h - sizes[i].height()) / 2, sizes[i].width(), sizes[i].height()));
        x += sizes[i].width();
        previousShown = true;
    }
}

QSizeF Toolbar::intrinsicContentSize() const {
    return QSizeF(noIntrinsicMetric, height);
}

} // namespace ui
