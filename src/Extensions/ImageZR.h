// The geometry of the image helpers that does not need an image: where an image is drawn to
// fill a target size. The drawing itself joins this with the screens layer's image type.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>

namespace ferrolin {

class ImageZR {
public:
    ImageZR() = delete;

    /// The rectangle, in target coordinates, in which an image of `imageSize` is drawn so that
    /// it covers all of `target` with its aspect kept, centred, the overflow cut equally from
    /// both sides (aspect fill). Nothing for an image without width or height, which is kept
    /// as it is.
    static std::optional<QRectF> resizedDrawRect(const QSizeF& imageSize, const QSizeF& target);
};

} // namespace ferrolin
