/*
 * Builds the banner's message and Retry button and runs its slide-out. The presenter's two
 * constraints hold the shown and the parked position; hiding swaps them and animates the layout
 * that follows. Pressing Retry goes through the same slide-out before the callbacks are told, and
 * the banner is removed and deleted when the animation reports its end.
 */
#include "Views/ZRBannerAlertView.h"

#include "Extensions/Localizable.h"
#include "Extensions/V302.h"
#include "Lib/ZRCustomProperties.h"

#include "platform/ui/Animation.h"
#include "platform/ui/LayoutConstraint.h"

#include <QPointer>

namespace ferrolin {

namespace {
constexpr double margin = 16;
constexpr double retryColumnWidth = 80;
constexpr double intrinsicHeight = 60;
constexpr double bannerSlideOutDuration = 0.3;
} // namespace

ZRBannerAlertView::ZRBannerAlertView(RetryHandler retryHandler)
    : ui::View(QRectF()), retryHandler_(std::move(retryHandler)), textLabel_(new ui::Label),
      retryButton_(new ui::Button) {
    textLabel_->setTextColor(ui::Color::black());
    textLabel_->setNumberOfLines(0);
    textLabel_->setFont(textLabel_->font().withSize(13));
    textLabel_->setText(Localizable::networkErrorAlertMessage());

    retryButton_->setTitle(V302::retry().toUpper());
    retryButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { callRetry(); });
    retryButton_->setHidden(true);
    retryButton_->setTitleColor(
        ZRCustomProperties::shared().color(ZRCustomColorKey::attribution_tag));
    retryButton_->titleLabel()->setFont(retryButton_->titleLabel()->font().withSize(15));
    retryButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);

    setBackgroundColor(ui::Color::whiteColor());

    addSubview(textLabel_);
    addSubview(retryButton_);
    // In a banner 375 wide the button takes 279 to 359 and the text 16 to 263.
    ui::LayoutConstraint::activate({
        textLabel_->leftAnchor().constraintEqualTo(leftAnchor(), margin),
        textLabel_->topAnchor().constraintEqualTo(topAnchor(), margin),
        textLabel_->bottomAnchor().constraintEqualTo(bottomAnchor(), -margin),
        retryButton_->rightAnchor().constraintEqualTo(rightAnchor(), -margin),
        retryButton_->topAnchor().constraintEqualTo(topAnchor(), margin),
        retryButton_->bottomAnchor().constraintEqualTo(bottomAnchor(), -margin),
        retryButton_->widthAnchor().constraintEqualToConstant(retryColumnWidth),
        // Also when the button is hidden: the text never runs into its column.
        textLabel_->rightAnchor().constraintEqualTo(retryButton_->leftAnchor(), -margin),
    });
    retryButton_->setHidden(!retryHandler_);

    // The shadow falls outside the bounds, shifted one point up over the content above, and would
    // be cut off by clipping.
    setClipsToBounds(false);
    ui::Shadow shadow;
    shadow.color = ui::Color::black();
    shadow.radius = 2;
    shadow.offset = QPointF(0, -1);
    shadow.opacity = 0.2;
    setShadow(shadow);
}

void ZRBannerAlertView::callRetry() {
    // The slide-out's end deletes the banner through deleteLater, not on the spot, so the
    // callbacks below can still be read from it.
    hide(0);
    if (onRetryPressed)
        onRetryPressed();
    if (retryHandler_)
        retryHandler_();
}

void ZRBannerAlertView::hide(double delay, std::function<void()> completion) {
    // The shown position is released before the parked one is set, so the two never pull at the
    // banner together.
    if (snpConstraints_.bottom)
        snpConstraints_.bottom->setActive(false);
    if (snpConstraints_.top)
        snpConstraints_.top->setActive(true);
    // The container may go away during the delay or the slide, so it is held weakly and tested
    // again in the animation block.
    QPointer<ui::View> container = superview();
    if (container)
        container->setNeedsLayout();

    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseIn;
    QPointer<ZRBannerAlertView> banner = this;
    ui::animate(
        bannerSlideOutDuration, delay, options,
        [container] {
            // Laying out inside the animation block is what turns the swapped constraints into a
            // visible movement.
            if (container)
                container->layoutIfNeeded();
        },
        [banner, completion = std::move(completion)](bool) {
            // The completion runs even if the banner is already gone. It may also delete the
            // banner itself, hence the test after it.
            if (completion)
                completion();
            if (!banner)
                return;
            banner->removeFromSuperview();
            banner->deleteLater();
        });
}

QSizeF ZRBannerAlertView::intrinsicContentSize() const {
    return QSizeF(noIntrinsicMetric, intrinsicHeight);
}

} // namespace ferrolin
