/*
 * Draws the spinner from elapsed time instead of counting ticks. The timer only asks for repaints
 * and, by being active, marks the view as animating; draw() works out the lit spoke from the time
 * since startAnimating(). A late or dropped tick therefore skips a frame but does not slow the
 * rotation.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/ui/FrameClock.h"

#include <QPainter>
#include <cmath>

namespace ui {

namespace {
constexpr int spokes = 12;
bool isLarge(ActivityIndicatorView::Style style) {
    return style == ActivityIndicatorView::Style::Large ||
           style == ActivityIndicatorView::Style::WhiteLarge;
}
Color defaultColor(ActivityIndicatorView::Style style) {
    using Style = ActivityIndicatorView::Style;
    return (style == Style::White || style == Style::WhiteLarge) ? Color::whiteColor()
                                                                 : Color::white(0.4);
}
} // namespace

ActivityIndicatorView::ActivityIndicatorView(Style style)
    : style_(style), color_(defaultColor(style)) {
    // The frame is sized once, from the style given here; setStyle() later only invalidates the
    // intrinsic size.
    setFrame(QRectF(QPointF(0, 0), intrinsicContentSize()));
    setUserInteractionEnabled(false);
    setHidden(true);
    // Integer division gives 83 ms per spoke, so a full turn takes 996 ms.
    timer_.setInterval(1000 / spokes);
    connect(&timer_, &QTimer::timeout, this, [this] { update(); });
}

void ActivityIndicatorView::setStyle(Style style) {
    style_ = style;
    // Replaces a colour chosen with setColor(), so set the style first and the colour after it.
    color_ = defaultColor(style);
    invalidateIntrinsicContentSize();
    update();
}

void ActivityIndicatorView::setColor(const Color& color) {
    color_ = color;
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // Turning hiding off does not show a view that is already hidden, as a new one is;
    // startAnimating() does.
    if (hides && !isAnimating())
        setHidden(true);
}

void ActivityIndicatorView::startAnimating() {
    setHidden(false);
    // A repeated start keeps the original start time, so the spinner does not jump back to its
    // first spoke.
    if (timer_.isActive())
        return;
    startedAtMs_ = FrameClock::nowMs();
    timer_.start();
}

void ActivityIndicatorView::stopAnimating() {
    timer_.stop();
    if (hidesWhenStopped_)
        setHidden(true);
}

QSizeF ActivityIndicatorView::intrinsicContentSize() const {
    const double side = isLarge(style_) ? 37 : 20;
    return QSizeF(side, side);
}

void ActivityIndicatorView::draw(QPainter& painter, const QRectF& rect) {
    const double radius = std::min(rect.width(), rect.height()) / 2;
    const double width = std::max(1.5, radius / 5);
    // The lit spoke follows the frame clock, as every other motion does: a held clock holds
    // the spinner at one frame.
    const int step =
        isAnimating() ? int((FrameClock::nowMs() - startedAtMs_) / timer_.interval() % spokes) : 0;
    painter.save();
    painter.translate(rect.center());
    for (int index = 0; index < spokes; ++index) {
        QColor colour = color_.toQColor();
        // Counts how many steps ago a spoke was lit; adding spokes keeps the remainder from going
        // negative. With step 2, spoke 11 has age (2 - 11 + 12) % 12 = 3 and 79% of the colour's
        // alpha; the oldest, age 11, keeps 23%.
        const int age = (step - index + spokes) % spokes;
        colour.setAlphaF(float(color_.alpha() * (1.0 - age * 0.07)));
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        // The outer end stops half a pen width short because the round cap adds that much: at
        // radius 10 and width 2 the line runs from 5 to 9 and its cap reaches 10.
        painter.drawLine(QPointF(0, -radius * 0.5), QPointF(0, -radius + width / 2));
        painter.rotate(360.0 / spokes);
    }
    painter.restore();
}

} // namespace ui
