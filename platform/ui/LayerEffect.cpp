#include "platform/ui/LayerEffect.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace ui {

LayerEffect::LayerEffect(QObject* parent) : QGraphicsEffect(parent) {}

void LayerEffect::setOpacity(double opacity) {
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    update();
}

void LayerEffect::setClipPath(const QPainterPath& path) {
    if (path == clipPath_)
        return;
    clipPath_ = path;
    update();
}

void LayerEffect::draw(QPainter* painter) {
    if (opacity_ <= 0)
        return;
    if (clipPath_.isEmpty() && opacity_ >= 1) {
        drawSource(painter);
        return;
    }
    // The subtree as one picture in the view's own coordinates, at the device's pixel ratio,
    // so that overlapping subviews fade together and the outline cuts them all.
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    painter->save();
    painter->setOpacity(painter->opacity() * opacity_);
    if (clipPath_.isEmpty()) {
        painter->drawPixmap(offset, source);
        painter->restore();
        return;
    }
    QImage picture = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(source.devicePixelRatio());
    // The outline as coverage: smooth edges at any scale.
    QImage coverage(picture.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.setDevicePixelRatio(picture.devicePixelRatio());
    coverage.fill(Qt::transparent);
    {
        QPainter outline(&coverage);
        outline.setRenderHint(QPainter::Antialiasing);
        outline.translate(-offset);
        outline.fillPath(clipPath_, Qt::black);
    }
    {
        QPainter masking(&picture);
        masking.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        masking.drawImage(0, 0, coverage);
    }
    painter->drawImage(offset, picture);
    painter->restore();
}

} // namespace ui
