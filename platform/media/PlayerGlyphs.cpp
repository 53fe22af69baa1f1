/*
 * Paints the white player symbols on a 20 by 20 canvas. A shared helper prepares the painter for
 * filled shapes without outlines, and both loudspeaker symbols fill the same body first, then
 * switch to a stroked pen for what stands beside it.
 */
#include "platform/media/PlayerGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace media::playerglyphs {

namespace {

constexpr QSizeF glyphSize(20, 20);

ui::Image glyph(const std::function<void(QPainter&)>& draw) {
    return ui::Image::drawn(glyphSize, [&draw](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        draw(painter);
    });
}

// Fills with the brush that `glyph` has set, and ends at x = 11 so that the right side stays free
// for waves or a cross.
void drawSpeaker(QPainter& painter) {
    QPainterPath body;
    body.moveTo(2, 7);
    body.lineTo(6, 7);
    body.lineTo(11, 3);
    body.lineTo(11, 17);
    body.lineTo(6, 13);
    body.lineTo(2, 13);
    body.closeSubpath();
    painter.drawPath(body);
}

QPen stroke() {
    QPen pen(Qt::white, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

} // namespace

ui::Image play() {
    return glyph([](QPainter& painter) {
        painter.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(17, 10), QPointF(5, 17)}));
    });
}

ui::Image pause() {
    return glyph([](QPainter& painter) {
        painter.drawRect(QRectF(5, 3, 3.5, 14));
        // The bars span 5 to 8.5 and 11.5 to 15, so the pair is centred on x = 10.
        painter.drawRect(QRectF(11.5, 3, 3.5, 14));
    });
}

ui::Image sound() {
    return glyph([](QPainter& painter) {
        drawSpeaker(painter);
        // Set only after the body is drawn; earlier, this pen would outline the loudspeaker too.
        painter.setPen(stroke());
        painter.setBrush(Qt::NoBrush);
        // Angles in sixteenths of a degree: two arcs opening to the right.
        painter.drawArc(QRectF(9, 6.5, 7, 7), -50 * 16, 100 * 16);
        painter.drawArc(QRectF(7.5, 3, 12, 14), -50 * 16, 100 * 16);
    });
}

ui::Image muted() {
    return glyph([](QPainter& painter) {
        drawSpeaker(painter);
        painter.setPen(stroke());
        painter.drawLine(QPointF(13.5, 7.5), QPointF(18.5, 12.5));
        painter.drawLine(QPointF(18.5, 7.5), QPointF(13.5, 12.5));
    });
}

} // namespace media::playerglyphs
