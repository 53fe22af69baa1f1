#include "Extensions/ImageZR.h"

namespace ferrolin {

std::optional<QRectF> ImageZR::resizedDrawRect(const QSizeF& imageSize, const QSizeF& target) {
    if (imageSize.width() == 0 || imageSize.height() == 0)
        return std::nullopt;
    const double aspect = imageSize.width() / imageSize.height();
    const double heightAtFullWidth = target.width() / aspect;
    if (heightAtFullWidth > target.height()) {
        return QRectF(0, (target.height() - heightAtFullWidth) / 2, target.width(),
                      heightAtFullWidth);
    }
    const double widthAtFullHeight = aspect * target.height();
    return QRectF((target.width() - widthAtFullHeight) / 2, 0, widthAtFullHeight, target.height());
}

} // namespace ferrolin
