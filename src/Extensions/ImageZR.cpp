/*
 * Derives new images from existing ones or from a colour. Resizing first works out where the whole
 * image would lie around the target, then draws it there and lets the canvas edges do the
 * cropping.
 */
#include "Extensions/ImageZR.h"

#include "platform/ui/Screen.h"

#include <QPainter>

namespace ferrolin {

std::optional<QRectF> ImageZR::resizedDrawRect(const QSizeF& imageSize, const QSizeF& target) {
    if (imageSize.width() == 0 || imageSize.height() == 0)
        return std::nullopt;
    const double aspect = imageSize.width() / imageSize.height();
    const double heightAtFullWidth = target.width() / aspect;
    // A 200 × 100 image for a 100 × 100 target has aspect 2 and would be only 50 high at full
    // width, so the height is filled instead: 200 wide, starting at x = -50.
    if (heightAtFullWidth > target.height()) {
        return QRectF(0, (target.height() - heightAtFullWidth) / 2, target.width(),
                      heightAtFullWidth);
    }
    const double widthAtFullHeight = aspect * target.height();
    return QRectF((target.width() - widthAtFullHeight) / 2, 0, widthAtFullHeight, target.height());
}

std::optional<ui::Image> ImageZR::tinted(const ui::Image& image, const ui::Color& color) {
    if (image.isNull())
        return std::nullopt;
    return image.withRenderingMode(ui::Image::RenderingMode::Template).tinted(color);
}

ui::Image ImageZR::templateNamed(const QString& name) {
    return ui::Image::named(name).withRenderingMode(ui::Image::RenderingMode::Template);
}

ui::Image ImageZR::image(const ui::Color& color, const QSizeF& size) {
    if (size.width() <= 0 || size.height() <= 0)
        return ui::Image();
    return ui::Image::filled(color, size, 1.0);
}

ui::Image ImageZR::resized(const ui::Image& image, const QSizeF& target) {
    const std::optional<QRectF> drawRect = resizedDrawRect(image.size(), target);
    if (!drawRect || target.width() <= 0 || target.height() <= 0)
        return image;
    const double scale = ui::Screen::current().scale;
    QImage canvas(qRound(target.width() * scale), qRound(target.height() * scale),
                  QImage::Format_RGB32);
    if (canvas.isNull())
        return image;
    // The format has no alpha, so transparent parts of the image end up over black.
    canvas.fill(Qt::black);
    {
        // The inner block ends the painter before the canvas is moved away.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        image.draw(painter, *drawRect);
    }
    return ui::Image(std::move(canvas), scale);
}

} // namespace ferrolin
