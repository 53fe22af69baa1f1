#include "platform/ui/RefreshControl.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace ui {

namespace {
constexpr double spinnerSize = 20;
constexpr double titleGap = 6;
} // namespace

RefreshControl::RefreshControl() : Control(QRectF(0, -height, 0, height)) {
    m_spinner = new ActivityIndicatorView(ActivityIndicatorView::Style::Gray);
    addSubview(m_spinner);
    m_titleLabel = new Label();
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setHidden(true);
    addSubview(m_titleLabel);
}

RefreshControl::~RefreshControl() {
    if (m_scrollView)
        m_scrollView->refreshControlDetached(this);
}

void RefreshControl::didMoveToSuperview() {
    auto* scrollView = qobject_cast<ScrollView*>(superview());
    if (m_scrollView && m_scrollView != scrollView)
        m_scrollView->refreshControlDetached(this);
    m_scrollView = scrollView;
    if (scrollView)
        scrollView->setRefreshControl(this);
}

void RefreshControl::beginRefreshing() {
    if (m_refreshing)
        return;
    m_refreshing = true;
    m_spinner->startAnimating();
    if (m_scrollView)
        m_scrollView->refreshingChanged();
}

void RefreshControl::endRefreshing() {
    if (!m_refreshing)
        return;
    m_refreshing = false;
    m_spinner->stopAnimating();
    if (m_scrollView)
        m_scrollView->refreshingChanged();
}

bool RefreshControl::pulled(double distance) {
    if (m_refreshing || distance < pullThreshold || !isEnabled())
        return false;
    beginRefreshing();
    sendActions(ControlEvent::ValueChanged);
    return true;
}

AttributedString RefreshControl::attributedTitle() const {
    return m_titleLabel->attributedText();
}

void RefreshControl::setAttributedTitle(const AttributedString& title) {
    m_titleLabel->setAttributedText(title);
    m_titleLabel->setHidden(title.isEmpty());
    setNeedsLayout();
}

void RefreshControl::setTintColor(const Color& color) {
    View::setTintColor(color);
    m_spinner->setColor(color);
}

void RefreshControl::layoutSubviews() {
    Control::layoutSubviews();
    const QRectF area = bounds();
    const double titleHeight =
        m_titleLabel->isHidden() ? 0 : m_titleLabel->sizeThatFits(area.size()).height();
    const double contentHeight = spinnerSize + (titleHeight > 0 ? titleGap + titleHeight : 0);
    const double top = area.top() + (area.height() - contentHeight) / 2;
    m_spinner->setFrame(QRectF(area.center().x() - spinnerSize / 2, top, spinnerSize, spinnerSize));
    m_titleLabel->setFrame(
        QRectF(area.left(), top + spinnerSize + titleGap, area.width(), titleHeight));
}

} // namespace ui
