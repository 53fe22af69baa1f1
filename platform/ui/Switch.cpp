/*
 * Keeps a boolean and shows it in two parts: a track painted by draw and a thumb that is a child
 * view. Both follow on_, so a change stores the value first, then repaints the track and moves the
 * thumb. Taps and the primary action share that path and report the change afterwards.
 */
#include "platform/ui/Switch.h"

#include "platform/ui/Animation.h"

#include <QPainter>
#include <QPointer>

namespace ui {

namespace {
constexpr double thumbInset = 2;
constexpr double switchAnimationDuration = 0.25;
constexpr Color defaultOnTint = Color::rgb255(76, 217, 100);
} // namespace

Switch::Switch(const QRectF& frame) : Control(QRectF(frame.topLeft(), QSizeF(width, height))) {
    thumb_ = new View();
    thumb_->setUserInteractionEnabled(false);
    thumb_->setBackgroundColor(thumbTintColor());
    // Half the thumb's side, which makes it a circle: (31 - 4) / 2 = 13.5.
    thumb_->setCornerRadius((height - 2 * thumbInset) / 2);
    Shadow shadow;
    shadow.opacity = 0.25;
    shadow.offset = QPointF(0, 2);
    shadow.radius = 2;
    thumb_->setShadow(shadow);
    addSubview(thumb_);
    thumb_->setFrame(thumbFrame());
}

void Switch::setFrame(const QRectF& frame) {
    // The platform's switch keeps its own size whatever frame it is given.
    Control::setFrame(QRectF(frame.topLeft(), QSizeF(width, height)));
}

QRectF Switch::thumbFrame() const {
    const double side = height - 2 * thumbInset;
    // The thumb is 27 wide, so it stands at x = 51 - 2 - 27 = 22 when on and at 2 when off.
    const double x = on_ ? width - thumbInset - side : thumbInset;
    return QRectF(x, thumbInset, side, side);
}

void Switch::setOn(bool on, bool animated) {
    if (on == on_)
        return;
    // Stored before the thumb moves, since thumbFrame works out the new place from on_.
    on_ = on;
    update();
    if (animated)
        animate(switchAnimationDuration, [this] { thumb_->setFrame(thumbFrame()); });
    else
        performWithoutAnimation([this] { thumb_->setFrame(thumbFrame()); });
}

Color Switch::onTintColor() const {
    return onTintColor_.value_or(defaultOnTint);
}

void Switch::setOnTintColor(const std::optional<Color>& color) {
    onTintColor_ = color;
    update();
}

Color Switch::thumbTintColor() const {
    return thumbTintColor_.value_or(Color::whiteColor());
}

void Switch::setThumbTintColor(const std::optional<Color>& color) {
    thumbTintColor_ = color;
    thumb_->setBackgroundColor(thumbTintColor());
}

void Switch::layoutSubviews() {
    thumb_->setFrame(thumbFrame());
}

void Switch::touchesEnded(const Touch& touch) {
    const bool tapped = isTracking() && touchIsInside(touch.locationInWindow);
    // A ValueChanged handler may delete the switch; the guard then turns null and the base class
    // is not called on a dead object.
    QPointer<Switch> guard(this);
    if (tapped) {
        setOn(!on_, true);
        sendActions(ControlEvent::ValueChanged);
    }
    if (guard)
        Control::touchesEnded(touch);
}

void Switch::performPrimaryAction() {
    QPointer<Switch> guard(this);
    setOn(!on_, true);
    sendActions(ControlEvent::ValueChanged);
    if (guard)
        Control::performPrimaryAction();
}

void Switch::stateDidChange() {
    setAlpha(isEnabled() ? 1.0 : 0.5);
    update();
}

void Switch::draw(QPainter& painter, const QRectF& rect) {
    const double radius = rect.height() / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    if (on_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(onTintColor().toQColor());
        painter.drawRoundedRect(rect, radius, radius);
    } else {
        painter.setPen(QPen(Color::white(0.9).toQColor(), 1.5));
        painter.setBrush(Qt::NoBrush);
        // Inset by half the 1.5 pen, so the whole stroke stays inside rect; the radius shrinks by
        // as much to keep the ends round.
        painter.drawRoundedRect(rect.adjusted(0.75, 0.75, -0.75, -0.75), radius - 0.75,
                                radius - 0.75);
    }
}

} // namespace ui
