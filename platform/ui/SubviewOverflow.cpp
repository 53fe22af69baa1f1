#include "platform/ui/SubviewOverflow.h"

#include "platform/ui/View.h"

#include <QImage>
#include <QPainter>

namespace ui {

void drawSubviewOverflow(const View& view, QPainter& painter) {
    for (const View* subview : view.subviews()) {
        if (subview->clipsToBounds() || subview->isHidden() || subview->alpha() <= 0)
            continue;
        const QRect inside = subview->geometry();
        for (View* child : subview->subviews()) {
            const QRect area = child->geometry().translated(inside.topLeft());
            if (child->isHidden() || child->alpha() <= 0 || area.isEmpty() || inside.contains(area))
                continue;
            // Through an image of its own: a widget rendered straight into a painter that is
            // itself rendering loses parts of its region to the outer clip.
            const double scale = painter.device()->devicePixelRatioF();
            QImage image(area.size() * scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::transparent);
            child->render(&image, QPoint(), QRegion(child->rect()), QWidget::DrawChildren);
            painter.save();
            painter.setClipRegion(QRegion(area) - QRegion(inside), Qt::IntersectClip);
            painter.drawImage(area.topLeft(), image);
            painter.restore();
        }
    }
}

} // namespace ui
