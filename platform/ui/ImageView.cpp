/*
 * Shows one of two images, the plain or the highlighted one, inside the view's rectangle. Setters
 * store their value and ask for a repaint; draw then picks the image, has imageRect place it and
 * leaves tinting and stretching to Image::draw. Only the plain image decides the intrinsic size.
 */
#include "platform/ui/ImageView.h"

#include <QPainter>

namespace ui {

// A frame with neither width nor height counts as not given, even if it has a position: the view
// then starts at the origin in the image's size.
ImageView::ImageView(const Image& image, const QRectF& frame)
    : View(frame.isNull() ? QRectF(QPointF(0, 0), image.size()) : frame), image_(image) {
    setUserInteractionEnabled(false);
}

void ImageView::setImage(const Image& image) {
    const bool sizeChanged = image.size() != image_.size();
    image_ = image;
    if (sizeChanged)
        invalidateIntrinsicContentSize();
    update();
}

void ImageView::setHighlightedImage(const Image& image) {
    highlightedImage_ = image;
    update();
}

void ImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    update();
}

void ImageView::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    update();
}

// For a 200 by 100 image in 100 by 100 bounds the factors are 0.5 and 1: fit gives 100 by 50, fill
// 200 by 100 with 50 cut off at each side.
QRectF ImageView::imageRect(const QSizeF& imageSize, const QRectF& bounds, ContentMode mode) {
    if (imageSize.isEmpty())
        return QRectF();
    const double scaleX = bounds.width() / imageSize.width();
    const double scaleY = bounds.height() / imageSize.height();
    QSizeF size = imageSize;
    switch (mode) {
    case ContentMode::ScaleToFill:
        return bounds;
    case ContentMode::ScaleAspectFit:
        size = imageSize * std::min(scaleX, scaleY);
        break;
    case ContentMode::ScaleAspectFill:
        size = imageSize * std::max(scaleX, scaleY);
        break;
    default:
        break;
    }
    QRectF rect(QPointF(0, 0), size);
    // Centred both ways first, so an edge mode then moves just one axis.
    rect.moveCenter(bounds.center());
    if (mode == ContentMode::Top)
        rect.moveTop(bounds.top());
    else if (mode == ContentMode::Bottom)
        rect.moveBottom(bounds.bottom());
    else if (mode == ContentMode::Left)
        rect.moveLeft(bounds.left());
    else if (mode == ContentMode::Right)
        rect.moveRight(bounds.right());
    return rect;
}

QSizeF ImageView::intrinsicContentSize() const {
    if (image_.isNull())
        return QSizeF(noIntrinsicMetric, noIntrinsicMetric);
    return image_.size();
}

void ImageView::draw(QPainter& painter, const QRectF& rect) {
    const Image& image = (highlighted_ && !highlightedImage_.isNull()) ? highlightedImage_ : image_;
    if (image.isNull())
        return;
    painter.save();
    // A filling image can overhang the view, so it is clipped even when the view does not clip.
    if (contentMode_ == ContentMode::ScaleAspectFill || clipsToBounds())
        painter.setClipRect(rect);
    const Color tint = tintColor();
    image.draw(painter, imageRect(image.size(), rect, contentMode_), &tint);
    painter.restore();
}

} // namespace ui
