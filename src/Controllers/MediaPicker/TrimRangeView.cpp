/*
 * Keeps a start and end time within a duration and shows them as a bar with two handles. Pointer
 * drags and key steps both become times passed to setRange, which enforces the limits, repaints,
 * moves the handle controls and calls rangeChanged. The bar and its handles are painted here; the
 * handle controls are laid over them, so both must use the same geometry.
 */
#include "Controllers/MediaPicker/TrimRangeView.h"

#include "platform/ui/GestureRecognizer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ferrolin {

namespace {

constexpr double handleWidth = 14;

} // namespace

TrimRangeView::TrimRangeView(const QRectF& frame) : ui::View(frame) {
    auto pan = std::make_shared<ui::PanGestureRecognizer>([this](ui::GestureRecognizer& gesture) {
        const double x = gesture.location(this).x();
        // The handle is chosen once, when the drag begins, so crossing the other one midway
        // doesn't switch it. A tie picks the end.
        if (gesture.state() == ui::GestureRecognizer::State::Began)
            movingStart_ = std::abs(x - xAt(start_)) < std::abs(x - xAt(end_));
        if (movingStart_)
            setRange(timeAt(x), end_);
        else
            setRange(start_, timeAt(x));
    });
    addGestureRecognizer(pan);
    startHandle_ = new TrimRangeHandle();
    endHandle_ = new TrimRangeHandle();
    for (TrimRangeHandle* handle : {startHandle_, endHandle_}) {
        handle->addAction(ui::ControlEvent::ValueChanged, [this, handle] { stepped(*handle); });
        addSubview(handle);
    }
}

void TrimRangeView::setEnabled(bool enabled) {
    setUserInteractionEnabled(enabled);
    startHandle_->setEnabled(enabled);
    endHandle_->setEnabled(enabled);
}

void TrimRangeView::stepped(const TrimRangeHandle& handle) {
    // A key moves a handle up to the other one, never pushing it along.
    const double by = handle.step() * minimumLength;
    const double gap = std::min(minimumLength, duration_);
    if (&handle == startHandle_)
        setRange(std::min(start_ + by, end_ - gap), end_);
    else
        setRange(start_, std::max(end_ + by, start_ + gap));
}

// Selects the whole duration without calling rangeChanged, unlike setRange.
void TrimRangeView::setDuration(double duration) {
    duration_ = std::max(0.0, duration);
    start_ = 0;
    end_ = duration_;
    update();
    placeHandles();
}

void TrimRangeView::setRange(double start, double end) {
    // A duration below minimumLength becomes the gap itself, which pins the range to the whole
    // duration.
    const double gap = std::min(minimumLength, duration_);
    // Start is settled first and end then fitted after it, so a dragged start can push the end
    // along, while a dragged end stops at the gap. With duration 10 and gap 1, asking for 9.5 to
    // 9.8 gives 9 to 10.
    start = std::clamp(start, 0.0, std::max(0.0, duration_ - gap));
    end = std::clamp(end, start + gap, duration_);
    if (start == start_ && end == end_)
        return;
    start_ = start;
    end_ = end;
    update();
    placeHandles();
    if (rangeChanged)
        rangeChanged();
}

QRectF TrimRangeView::track() const {
    // The side insets leave room for the handles, which sit outside the kept range even at its
    // extremes.
    return bounds().adjusted(handleWidth, 8, -handleWidth, -8);
}

double TrimRangeView::timeAt(double x) const {
    const QRectF bar = track();
    if (bar.width() <= 0 || duration_ <= 0)
        return 0;
    return std::clamp((x - bar.left()) / bar.width(), 0.0, 1.0) * duration_;
}

double TrimRangeView::xAt(double time) const {
    const QRectF bar = track();
    // At width 328 the track runs from 14 to 314, so time 5 of 10 lands at 164.
    return duration_ > 0 ? bar.left() + bar.width() * time / duration_ : bar.left();
}

void TrimRangeView::layoutSubviews() {
    placeHandles();
}

void TrimRangeView::placeHandles() {
    const double height = bounds().height();
    startHandle_->setFrame(QRectF(xAt(start_) - handleWidth, 0, handleWidth, height));
    endHandle_->setFrame(QRectF(xAt(end_), 0, handleWidth, height));
}

void TrimRangeView::draw(QPainter& painter, const QRectF&) {
    const QRectF bar = track();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(bar, QColor(70, 70, 70));
    const QRectF kept(QPointF(xAt(start_), bar.top()), QPointF(xAt(end_), bar.bottom()));
    painter.fillRect(kept, QColor(255, 204, 0, 90));
    painter.setPen(QPen(QColor(255, 204, 0), 3));
    painter.drawRect(kept);
    painter.setBrush(QColor(255, 204, 0));
    painter.setPen(Qt::NoPen);
    // These rectangles must match the frames set in placeHandles.
    for (const double x : {kept.left() - handleWidth / 2, kept.right() + handleWidth / 2})
        painter.drawRoundedRect(QRectF(x - handleWidth / 2, 0, handleWidth, bounds().height()), 3,
                                3);
}

} // namespace ferrolin
