/*
 * Draws a spinning ring whose outline is computed once and then only rotated. The constructor
 * builds the path and its centre; starting notes the time and runs a timer whose ticks do no more
 * than ask for a redraw. Drawing derives the angle from the clock, so late or lost ticks make the
 * motion coarser but not slower.
 */
#include "Views/ZRActivityIndicatorView.h"

#include "platform/ui/FrameClock.h"

#include <QConicalGradient>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace ferrolin {

namespace {

// Starting a little past zero keeps the round cap clear of the gradient's seam at angle 0: in a 20
// x 50 view the cap reaches back about 0.11 radians, less than 0.2.
constexpr double startAngle = 0.2;
constexpr double halfTurn = 3.14159;
constexpr double endAngleOfBand = 4.71238898038469; // three quarters of a turn
constexpr int frameIntervalMs = 16;

QPointF pointOnCircle(const QPointF& center, double radius, double angle) {
    return QPointF(center.x() + radius * std::cos(angle), center.y() + radius * std::sin(angle));
}

// Adds an arc from `from` to `to` (radians, growing clockwise on screen, where y points down)
// the way the platform's arcs run: clockwise or not, the shorter way never assumed.
void addArc(QPainterPath& path, const QPointF& center, double radius, double from, double to,
            bool clockwise) {
    constexpr double turn = 2 * std::numbers::pi;
    // fmod keeps the sign of its first operand, so a negative sweep gets a full turn added. The
    // cap at the band's start goes from 3.34 to 0.2 clockwise: -3.14 becomes about 3.14. Equal
    // angles give no arc, not a full circle.
    double sweep = clockwise ? std::fmod(to - from, turn) : std::fmod(from - to, turn);
    if (sweep < 0)
        sweep += turn;
    const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    const double degrees = 180 / std::numbers::pi;
    // Qt's angles grow counter-clockwise on screen.
    path.arcTo(box, -from * degrees, (clockwise ? -sweep : sweep) * degrees);
}

} // namespace

ZRActivityIndicatorView::ZRActivityIndicatorView(const QRectF& frame) : ui::View(frame) {
    setUserInteractionEnabled(false);
    spinTimer_.setInterval(frameIntervalMs);
    connect(&spinTimer_, &QTimer::timeout, this, [this] {
        if (ui::FrameClock::nowMs() - spinStartedAtMs_ >= qint64(turnCount * turnDuration * 1000))
            spinTimer_.stop(); // the rotation has run its course; isAnimating stays set
        update();
    });
    setup(bounds());
}

void ZRActivityIndicatorView::setup(const QRectF& rect) {
    setHidden(true);
    setBackgroundColor(ui::Color::clear());
    // The band is a tenth of the width: a 20 x 50 view gets line width 2, outer radius 10, inner
    // 8, middle 9 and cap radius 1.
    mask_ = maskPath(endAngleOfBand, rect.width() / 10, rect.size());
    ringCenter_ = rect.center();
}

ZRActivityIndicatorView::RingGeometry ZRActivityIndicatorView::ringGeometry(const QSizeF& size,
                                                                            double lineWidth) {
    RingGeometry ring;
    ring.lineWidth = lineWidth;
    ring.outerRadius = std::floor(std::min(size.width(), size.height()) / 2);
    ring.innerRadius = std::floor(ring.outerRadius - lineWidth);
    ring.middleRadius = std::floor(ring.outerRadius - lineWidth / 2);
    ring.capRadius = lineWidth / 2;
    ring.center = QPointF(size.width() / 2, size.height() / 2);
    return ring;
}

QPainterPath ZRActivityIndicatorView::maskPath(double endAngle, double lineWidth,
                                               const QSizeF& size) {
    const RingGeometry ring = ringGeometry(size, lineWidth);
    // Shifting the end by the start angle makes the band's sweep equal endAngle: 0.2 to about 4.91
    // is 270 degrees.
    const double end = endAngle + startAngle;
    QPainterPath path;
    path.moveTo(pointOnCircle(ring.center, ring.outerRadius, startAngle));
    // The outline runs along the outer edge, round the end cap, back along the inner edge and
    // round the start cap. The order matters, since arcTo joins the current point to the next arc
    // with a straight line.
    addArc(path, ring.center, ring.outerRadius, startAngle, end, true);
    addArc(path, pointOnCircle(ring.center, ring.middleRadius, end), ring.capRadius, end,
           end + halfTurn, true);
    addArc(path, ring.center, ring.innerRadius, end, startAngle, false);
    addArc(path, pointOnCircle(ring.center, ring.middleRadius, startAngle), ring.capRadius,
           startAngle + halfTurn, startAngle, true);
    path.closeSubpath();
    return path;
}

void ZRActivityIndicatorView::startAnimating() {
    setHidden(false);
    // A repeated start shows the view again but leaves the start time alone, so a running turn
    // does not jump.
    if (isAnimating_)
        return;
    isAnimating_ = true;
    spinStartedAtMs_ = ui::FrameClock::nowMs();
    spinTimer_.start();
}

void ZRActivityIndicatorView::stopAnimating() {
    setHidden(true);
    spinTimer_.stop();
    isAnimating_ = false;
    update();
}

double ZRActivityIndicatorView::rotationAngle() const {
    if (!spinTimer_.isActive())
        return 0;
    // The fraction of a turn gives the angle: 1000 ms after the start is 1.25 turns, so 90
    // degrees.
    const double turns = (ui::FrameClock::nowMs() - spinStartedAtMs_) / (turnDuration * 1000);
    return (turns - std::floor(turns)) * 360;
}

void ZRActivityIndicatorView::draw(QPainter& painter, const QRectF& rect) {
    (void)rect;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole ring turns about the centre it was built around.
    painter.translate(ringCenter_);
    painter.rotate(rotationAngle());
    painter.translate(-ringCenter_);
    // A conical gradient runs counter-clockwise while the band is laid clockwise, so the band's
    // far end is the darkest and leads the rotation, and its start is nearly clear.
    QConicalGradient sweep(ringCenter_, 0);
    sweep.setColorAt(0, QColor(0, 0, 0, 255));
    sweep.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillPath(mask_, sweep);
    painter.restore();
}

} // namespace ferrolin
