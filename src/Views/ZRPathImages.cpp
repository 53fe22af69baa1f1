/*
 * Works out where an x mark sits in a square image and draws it over a white circle. `markOf` does
 * the arithmetic alone, and `crossInCircle` turns its result into two crossing strokes.
 */
#include "Views/ZRPathImages.h"

#include "platform/ui/Screen.h"

#include <QPainter>
#include <QPainterPath>

namespace ferrolin {

ZRPathImages::Mark ZRPathImages::markOf(std::optional<offsetTo> offset, double crossSide,
                                        double inset, double side) {
    const double a = crossSide, b = inset, c = side;
    // With a side of 20, a cross of 6 and an inset of 4 this is 10: bottom right then runs from 10
    // to 16 both ways, and top left from 4 to 10.
    const double far = c - a - b; // the far edge's start when the mark hugs that side
    Mark mark{far, b, 0, a + b};  // top right, also for none
    switch (offset.value_or(offsetTo::none)) {
    case offsetTo::topLeft:
        mark = {b, b, 0, a + b};
        break;
    case offsetTo::bottomRight:
        mark = {far, far, 0, c - b};
        break;
    case offsetTo::bottomLeft:
        mark = {b, far, 0, c - b};
        break;
    case offsetTo::topRight:
    case offsetTo::none:
        break;
    }
    // The width is the same for every corner, so the cases above leave x1 at 0 until here.
    mark.x1 = mark.x0 + a;
    return mark;
}

ui::Image ZRPathImages::crossInCircle(std::optional<offsetTo> offset, double crossSide,
                                      double inset, double side) {
    const Mark mark = markOf(offset, crossSide, inset, side);
    const double scale = ui::Screen::current().scale;
    return ui::Image::drawn(
        QSizeF(side, side),
        [&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::white, 1));
            painter.setBrush(Qt::white);
            painter.drawEllipse(QRectF(inset / 4, inset / 4, side - inset / 2, side - inset / 2));
            QPen stroke(ui::Color::white(2.0 / 3.0).toQColor(), 1.5);
            stroke.setCapStyle(Qt::RoundCap);
            painter.setPen(stroke);
            painter.drawLine(QPointF(mark.x0, mark.y0), QPointF(mark.x1, mark.y1));
            painter.drawLine(QPointF(mark.x0, mark.y1), QPointF(mark.x1, mark.y0));
        },
        scale);
}

ui::Image ZRPathImages::crossInCircle(double side, double inset) {
    // A side of 20 and an inset of 4 give a cross of 12. The far start is then 4, equal to the
    // inset, so the top right fallback lands in the centre, from 4 to 16.
    return crossInCircle(std::nullopt, side - 2 * inset, inset, side);
}

} // namespace ferrolin
