/*
 * Keeps the crop box it is given and repaints from it: each new box asks for a redraw, which
 * shades the surroundings first and then rules and outlines the box.
 */
#include "Controllers/MediaPicker/CropOverlayView.h"

#include <QPainter>
#include <QPainterPath>

namespace ferrolin {

void CropOverlayView::setCropBox(const QRectF& box) {
    cropBox_ = box;
    update();
}

void CropOverlayView::draw(QPainter& painter, const QRectF&) {
    QPainterPath outside;
    outside.addRect(bounds());
    QPainterPath inside;
    inside.addRect(cropBox_);
    // Subtracting the box from the bounds leaves the picture inside it undimmed.
    painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 150));
    painter.setPen(QPen(QColor(255, 255, 255, 110), 0.5));
    // Stops before the third third, which is the edge: a box 300 wide starting at 0 gets lines at
    // 100 and 200.
    for (int third = 1; third < 3; ++third) {
        const double x = cropBox_.left() + cropBox_.width() * third / 3;
        const double y = cropBox_.top() + cropBox_.height() * third / 3;
        painter.drawLine(QPointF(x, cropBox_.top()), QPointF(x, cropBox_.bottom()));
        painter.drawLine(QPointF(cropBox_.left(), y), QPointF(cropBox_.right(), y));
    }
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawRect(cropBox_);
}

} // namespace ferrolin
