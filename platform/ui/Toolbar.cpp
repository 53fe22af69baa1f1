#include "platform/ui/Toolbar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace ui {

Toolbar::Toolbar(const QRectF& frame) : View(frame) {
    setBackgroundColor(Color::white(0.97));
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    for (View* view : itemViews_) {
        if (view && view->superview() == this) {
            view->removeFromSuperview();
            view->deleteLater();
        }
    }
    itemViews_.clear();
    items_ = std::move(items);
    for (const auto& item : items_) {
        View* view = nullptr;
        if (item->systemItem() == BarButtonItem::SystemItem::None)
            view = item->customView() ? item->customView() : makeBarButton(item, tintColor());
        if (view)
            addSubview(view);
        itemViews_.push_back(view);
    }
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
        if (size.width() < 0 || size.height() < 0)
            size = view->size();
        sizes.push_back(size);
        fixed += size.width();
        ++shown;
    }
    const double spacing = shown > 1 ? itemSpacing * (shown - 1) : 0;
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
