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
    m_thumb = new View();
    m_thumb->setUserInteractionEnabled(false);
    m_thumb->setBackgroundColor(thumbTintColor());
    m_thumb->setCornerRadius((height - 2 * thumbInset) / 2);
    Shadow shadow;
    shadow.opacity = 0.25;
    shadow.offset = QPointF(0, 2);
    shadow.radius = 2;
    m_thumb->setShadow(shadow);
    addSubview(m_thumb);
    m_thumb->setFrame(thumbFrame());
}

void Switch::setFrame(const QRectF& frame) {
    // The platform's switch keeps its own size whatever frame it is given.
    Control::setFrame(QRectF(frame.topLeft(), QSizeF(width, height)));
}

QRectF Switch::thumbFrame() const {
    const double side = height - 2 * thumbInset;
    const double x = m_on ? width - thumbInset - side : thumbInset;
    return QRectF(x, thumbInset, side, side);
}

void Switch::setOn(bool on, bool animated) {
    if (on == m_on)
        return;
    m_on = on;
    update();
    if (animated)
        animate(switchAnimationDuration, [this] { m_thumb->setFrame(thumbFrame()); });
    else
        performWithoutAnimation([this] { m_thumb->setFrame(thumbFrame()); });
}

Color Switch::onTintColor() const {
    return m_onTintColor.value_or(defaultOnTint);
}

void Switch::setOnTintColor(const std::optional<Color>& color) {
    m_onTintColor = color;
    update();
}

Color Switch::thumbTintColor() const {
    return m_thumbTintColor.value_or(Color::whiteColor());
}

void Switch::setThumbTintColor(const std::optional<Color>& color) {
    m_thumbTintColor = color;
    m_thumb->setBackgroundColor(thumbTintColor());
}

void Switch::layoutSubviews() {
    m_thumb->setFrame(thumbFrame());
}

void Switch::touchesEnded(const Touch& touch) {
    const bool tapped = isTracking() && touchIsInside(touch.locationInWindow);
    QPointer<Switch> guard(this);
    if (tapped) {
        setOn(!m_on, true);
        sendActions(ControlEvent::ValueChanged);
    }
    if (guard)
        Control::touchesEnded(touch);
}

void Switch::stateDidChange() {
    setAlpha(isEnabled() ? 1.0 : 0.5);
    update();
}

void Switch::draw(QPainter& painter, const QRectF& rect) {
    const double radius = rect.height() / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(onTintColor().toQColor());
        painter.drawRoundedRect(rect, radius, radius);
    } else {
        painter.setPen(QPen(Color::white(0.9).toQColor(), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rect.adjusted(0.75, 0.75, -0.75, -0.75), radius - 0.75,
                                radius - 0.75);
    }
}

} // namespace ui
