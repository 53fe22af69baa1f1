/*
 * Turns a press or drag into a value between 0 and 1 and paints it as a partly filled bar with a
 * knob. Touches go through `follow`, which stores the value and sends ValueChanged, while
 * `setValue` alone repaints without telling anyone. Painting and touch handling share `track`, so
 * the knob stays under the pointer.
 */
#include "platform/media/PlayerSlider.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace media {

namespace {
constexpr double knobRadius = 6;
// The knob grows by a point while held; the track leaves room for it at either end.
constexpr double trackInset = knobRadius + 1;
constexpr double trackHeight = 3;
constexpr ui::Color filledColor = ui::Color::whiteColor();
constexpr ui::Color emptyColor = ui::Color::white(1, 0.35);
} // namespace

PlayerSlider::PlayerSlider(const QRectF& frame) : ui::Control(frame) {}

void PlayerSlider::setValue(double value) {
    // NaN is caught first because clamping would let it through, and it would then never equal the
    // stored value.
    value = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    if (value == value_)
        return;
    value_ = value;
    update();
}

// A bar 200 wide has a track from 7 to 193, 186 long; a bar narrower than 14 gets a track of zero
// width.
QRectF PlayerSlider::track() const {
    const QRectF area = bounds();
    return QRectF(area.left() + trackInset, area.center().y() - trackHeight / 2,
                  std::max(0.0, area.width() - 2 * trackInset), trackHeight);
}

void PlayerSlider::follow(const ui::Touch& touch) {
    const QRectF line = track();
    const double x = convertFrom(touch.locationInWindow, nullptr).x();
    // With that 200 wide bar, x = 100 gives (100 - 7) / 186 = 0.5. Positions beyond the ends are
    // clamped by `setValue`, and a track without width gives 0 rather than a division by zero.
    setValue(line.width() > 0 ? (x - line.left()) / line.width() : 0);
    sendActions(ui::ControlEvent::ValueChanged);
}

void PlayerSlider::touchesBegan(const ui::Touch& touch) {
    ui::Control::touchesBegan(touch);
    if (isTracking())
        follow(touch);
}

void PlayerSlider::touchesMoved(const ui::Touch& touch) {
    // The value follows the pointer along the bar wherever the pointer goes meanwhile.
    if (isTracking())
        follow(touch);
}

void PlayerSlider::touchesEnded(const ui::Touch& touch) {
    // The last value is sent once the member has let go.
    const bool tracking = isTracking();
    // Tracking is read before this call, since the base class may end it here.
    ui::Control::touchesEnded(touch);
    if (tracking)
        follow(touch);
}

void PlayerSlider::draw(QPainter& painter, const QRectF& rect) {
    ui::Control::draw(painter, rect);
    const QRectF line = track();
    const double filledTo = line.left() + line.width() * value_;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(emptyColor.toQColor());
    painter.drawRoundedRect(line, trackHeight / 2, trackHeight / 2);
    painter.setBrush(filledColor.toQColor());
    painter.drawRoundedRect(QRectF(line.topLeft(), QSizeF(filledTo - line.left(), trackHeight)),
                            trackHeight / 2, trackHeight / 2);
    const double radius = isHighlighted() ? knobRadius + 1 : knobRadius;
    painter.drawEllipse(QPointF(filledTo, line.center().y()), radius, radius);
}

} // namespace media
