/*
 * Runs the pull-to-refresh state and places the spinner and title. The scroll view reports the
 * pull distance through `pulled`, which starts refreshing and sends the action; starting and
 * ending both tell the scroll view, so it can adjust. The link between the two is renewed whenever
 * the control changes superview and undone on destruction.
 */
#include "platform/ui/RefreshControl.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AreaInSight.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace ui {

namespace {
constexpr double spinnerSize = 20;
constexpr double titleGap = 6;
} // namespace

// Starts with no width, directly above the content's top edge: from y = -60 to 0.
RefreshControl::RefreshControl() : Control(QRectF(0, -height, 0, height)) {
    spinner_ = new ActivityIndicatorView(ActivityIndicatorView::Style::Gray);
    addSubview(spinner_);
    titleLabel_ = new Label();
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setHidden(true);
    addSubview(titleLabel_);
}

RefreshControl::~RefreshControl() {
    if (scrollView_)
        scrollView_->refreshControlDetached(this);
}

void RefreshControl::didMoveToSuperview() {
    auto* scrollView = qobject_cast<ScrollView*>(superview());
    // The previous scroll view is released before the new one is recorded, so it does not keep a
    // control that has moved away. Under a superview that is no scroll view, the link becomes
    // null.
    if (scrollView_ && scrollView_ != scrollView)
        scrollView_->refreshControlDetached(this);
    scrollView_ = scrollView;
    if (scrollView)
        scrollView->setRefreshControl(this);
}

void RefreshControl::beginRefreshing() {
    if (refreshing_)
        return;
    // The flag changes before the scroll view is told, so it reads the new state when it asks.
    refreshing_ = true;
    spinner_->startAnimating();
    if (scrollView_)
        scrollView_->refreshingChanged();
}

void RefreshControl::endRefreshing() {
    if (!refreshing_)
        return;
    refreshing_ = false;
    spinner_->stopAnimating();
    if (scrollView_)
        scrollView_->refreshingChanged();
}

bool RefreshControl::pulled(double distance) {
    // A drag reports many distances, and the refreshing check keeps those after the first success
    // from sending the action again. A pull of exactly 80 starts it; 79 does not.
    if (refreshing_ || distance < pullThreshold || !isEnabled())
        return false;
    beginRefreshing();
    sendActions(ControlEvent::ValueChanged);
    return true;
}

AttributedString RefreshControl::attributedTitle() const {
    return titleLabel_->attributedText();
}

void RefreshControl::setAttributedTitle(const AttributedString& title) {
    titleLabel_->setAttributedText(title);
    titleLabel_->setHidden(title.isEmpty());
    setNeedsLayout();
}

void RefreshControl::setTintColor(const Color& color) {
    View::setTintColor(color);
    spinner_->setColor(color);
}

void RefreshControl::layoutSubviews() {
    Control::layoutSubviews();
    const QRectF area = bounds();
    const double titleHeight =
        titleLabel_->isHidden() ? 0 : titleLabel_->sizeThatFits(area.size()).height();
    // Without a title the content is 20 high and starts 20 down the 60-point band; a title 14 high
    // makes it 40 and the start 10.
    const double contentHeight = spinnerSize + (titleHeight > 0 ? titleGap + titleHeight : 0);
    double top = area.top() + (area.height() - contentHeight) / 2;
    // A bar over the list's top edge (a strip of filters) may cover the band's upper part: the
    // spinner and title go below it, as far as the band has room.
    if (scrollView_ && frame().intersects(scrollView_->bounds())) {
        const double sightTop =
            convertFrom(QPointF(0, areaInSight(*scrollView_).top()), scrollView_).y();
        // Moves the content down to the visible edge but not past the band's bottom. With no
        // title, an edge at 30 gives a top of 30, while an edge at 50 is held to 40.
        top = std::max(top, std::min(sightTop, area.bottom() - contentHeight));
    }
    spinner_->setFrame(QRectF(area.center().x() - spinnerSize / 2, top, spinnerSize, spinnerSize));
    titleLabel_->setFrame(
        QRectF(area.left(), top + spinnerSize + titleGap, area.width(), titleHeight));
}

} // namespace ui
