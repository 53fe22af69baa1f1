// Image operations that screens share: an image tinted in one colour, an icon drawn in the tint
// of the view that shows it, an image filled with one colour, an image cropped to fill a size.
#pragma once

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
    /// The bundle's image `name` as a template: whatever shows it (an image view, a button)
    /// draws its shape in its own tint colour, and draws it again when that tint changes.
    static ui::Image templateNamed(const QString& name);
    /// An image of `size` pixels (scale 1) filled with `color`; the null image for a size
    /// without area.
    static ui::Image image(const ui::Color& color, const QSizeF& size);
    /// The image drawn to cover all of `target` (aspect fill, centred, the overflow cut off) on
    /// an opaque canvas at the screen's scale; the image itself when it has no width or height.
    static ui::Image resized(const ui::Image& image, const QSizeF& target);
};

} // namespace ferrolin
