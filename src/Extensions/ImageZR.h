// Image operations that screens share: an image tinted in one colour, an image filled with one
// colour, an image cropped to fill a size, and the current program's branding images.
#pragma once

#include "Modules/Multitenant/BrandedImage.h"

#include "platform/ui/Image.h"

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

    /// The image's shape (only its alpha counts) painted in `color`, at the image's size and
    /// scale; nothing for a null image.
    static std::optional<ui::Image> tinted(const ui::Image& image, const ui::Color& color);
    /// An image of `size` pixels (scale 1) filled with `color`; the null image for a size
    /// without area.
    static ui::Image image(const ui::Color& color, const QSizeF& size);
    /// The image drawn to cover all of `target` (aspect fill, centred, the overflow cut off) on
    /// an opaque canvas at the screen's scale; the image itself when it has no width or height.
    static ui::Image resized(const ui::Image& image, const QSizeF& target);
    /// The program's stored copy of `image` when a file is at its `brandedFilePath` (nothing
    /// when that file is not a readable image), else the app's own image of the case's name
    /// (nothing when the app has none).
    static std::optional<ui::Image> brandedImage(BrandedImage image);
};

} // namespace ferrolin
