#include "platform/ui/ActivityIndicatorView.h"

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
    : m_style(style), m_color(defaultColor(style)) {
    setFrame(QRectF(QPointF(0, 0), intrinsicContentSize()));
    setUserInteractionEnabled(false);
    setHidden(true);
    m_timer.setInterval(1000 / spokes);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokes;
        update();
    });
}

void ActivityIndicatorView::setStyle(Style style) {
    m_style = style;
    m_color = defaultColor(style);
    invalidateIntrinsicContentSize();
    update();
}

void ActivityIndicatorView::setColor(const Color& color) {
    m_color = color;
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    if (hides && !isAnimating())
        setHidden(true);
}

void ActivityIndicatorView::startAnimating() {
    setHidden(false);
    if (!m_timer.isActive())
        m_timer.start();
}

void ActivityIndicatorView::stopAnimating() {
    m_timer.stop();
    if (m_hidesWhenStopped)
        setHidden(true);
}

QSizeF ActivityIndicatorView::intrinsicContentSize() const {
    const double side = isLarge(m_style) ? 37 : 20;
    return QSizeF(side, side);
}

void ActivityIndicatorView::draw(QPainter& painter, const QRectF& rect) {
    const double radius = std::min(rect.width(), rect.height()) / 2;
    const double width = std::max(1.5, radius / 5);
    painter.save();
    painter.translate(rect.center());
    for (int index = 0; index < spokes; ++index) {
        QColor colour = m_color.toQColor();
        const int age = (m_step - index + spokes) % spokes;
        colour.setAlphaF(float(m_color.alpha() * (1.0 - age * 0.07)));
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.5), QPointF(0, -radius + width / 2));
        painter.rotate(360.0 / spokes);
    }
    painter.restore();
}

} // namespace ui
