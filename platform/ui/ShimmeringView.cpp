/*
 * Paints a moving light band over the view's background, driven by a repaint timer. The running
 * timer is itself the on/off state, and each tick only asks for a repaint. paintEvent derives the
 * band's position from the time since the start, so late ticks make the motion coarser but not
 * slower.
 */
#include "platform/ui/ShimmeringView.h"

#include "platform/ui/FrameClock.h"
#include "platform/ui/LayoutConstraint.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui {

ShimmeringView::ShimmeringView(const QRectF& frame) : View(frame) {
    timer_.setInterval(33);
    connect(&timer_, &QTimer::timeout, this, [this] { update(); });
}

void ShimmeringView::setShimmering(bool shimmering) {
    // Switching on again while running is ignored, so the sweep does not jump back to its start.
    if (shimmering == isShimmering())
        return;
    if (shimmering) {
        startedAt_ = FrameClock::nowMs();
        timer_.start();
    } else {
        timer_.stop();
    }
    update();
}

void ShimmeringView::setContentView(View* contentView) {
    // Setting the same view again must stop here, or the code below would schedule the view being
    // installed for deletion.
    if (contentView == contentView_)
        return;
    if (contentView_) {
        contentView_->removeFromSuperview();
        contentView_->deleteLater();
    }
    contentView_ = contentView;
    if (!contentView_)
        return;
    addSubview(contentView_);
    LayoutConstraint::activate({
        contentView_->leftAnchor().constraintEqualTo(leftAnchor()),
        contentView_->rightAnchor().constraintEqualTo(rightAnchor()),
        contentView_->topAnchor().constraintEqualTo(topAnchor()),
        contentView_->bottomAnchor().constraintEqualTo(bottomAnchor()),
    });
}

void ShimmeringView::paintEvent(QPaintEvent* event) {
    View::paintEvent(event);
    if (!isShimmering())
        return;
    // The band's centre runs from one band width before the left edge to one after the right.
    const double width = frame().width();
    const double band = std::max(40.0, width / 3);
    const double distance = width + 2 * band;
    const double sweep = distance / speed_;
    const double elapsed = double(FrameClock::nowMs() - startedAt_) / 1000.0;
    // At width 300 the band is 100 and the distance 500, so at speed 230 a sweep lasts about 2.17
    // s and, with the 0.4 s pause, a cycle about 2.57 s. Past the sweep's end nothing is painted.
    const double intoCycle = std::fmod(elapsed, sweep + pauseDuration_);
    if (intoCycle >= sweep)
        return;
    const double centre = -band + intoCycle * speed_;
    QLinearGradient gradient(centre - band / 2, 0, centre + band / 2, 0);
    gradient.setColorAt(0, QColor(255, 255, 255, 0));
    gradient.setColorAt(0.5, QColor(255, 255, 255, int(255 * (1 - opacity_) * 0.75)));
    gradient.setColorAt(1, QColor(255, 255, 255, 0));
    QPainter painter(this);
    painter.fillRect(rect(), gradient);
}

} // namespace ui
