/*
 * Draws the transfer ring in a child view laid over the whole button, while the button holds the
 * state and the tap handler. The child reads state, tint and enabled flag from its owner at each
 * drawing, so the button repaints it whenever its own state changes.
 */
#include "platform/ui/DownloadButton.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double ringWidth = 2;
constexpr double stopSide = 8;
} // namespace

DownloadButton::StopControl::StopControl(DownloadButton& owner) : owner_(owner) {
    setUserInteractionEnabled(false);
    setBackgroundColor(Color::clear());
}

void DownloadButton::StopControl::setProgress(double progress) {
    // NaN is tested first because the clamp would let it through: its comparisons with 0 and 1 are
    // both false.
    progress_ = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    update();
}

void DownloadButton::StopControl::draw(QPainter& painter, const QRectF& rect) {
    // The platform's dimmed tint: a control that cannot be used shows no accent colour.
    const QColor tint = owner_.isEnabled() ? owner_.tintColor().toQColor() : QColor(142, 142, 147);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the ellipse, so an inset of 2 leaves 1 point clear outside the stroke.
    const QRectF ring = rect.adjusted(ringWidth, ringWidth, -ringWidth, -ringWidth);
    QColor track = tint;
    track.setAlphaF(0.25);
    painter.setPen(QPen(track, ringWidth));
    painter.drawEllipse(ring);
    if (owner_.buttonState() != State::progress)
        return;
    // At progress 0.25 the span is -1440, a clockwise quarter from twelve to three o'clock. Flat
    // caps keep the arc from reaching past its share.
    painter.setPen(QPen(tint, ringWidth, Qt::SolidLine, Qt::FlatCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock.
    painter.drawArc(ring, 90 * 16, -int(std::lround(progress_ * 360 * 16)));
    painter.fillRect(QRectF(rect.center().x() - stopSide / 2, rect.center().y() - stopSide / 2,
                            stopSide, stopSide),
                     tint);
}

DownloadButton::DownloadButton(const QRectF& frame)
    : Control(frame), stopControl_(new StopControl(*this)) {
    addSubview(stopControl_);
    // The handler is looked up at the tap, so one set later still takes effect.
    addAction(ControlEvent::TouchUpInside, [this] {
        if (tapHandler_)
            tapHandler_(state_);
    });
}

void DownloadButton::setButtonState(State state) {
    state_ = state;
    stopControl_->update();
}

void DownloadButton::stateDidChange() {
    Control::stateDidChange();
    stopControl_->update();
}

void DownloadButton::layoutSubviews() {
    Control::layoutSubviews();
    stopControl_->setFrame(bounds());
}

} // namespace ui
