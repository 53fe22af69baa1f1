// A bitmap with a scale, as the screens use images: loaded by name from the app's resources,
// decoded from data, filled with a colour or drawn in code.
//
// Sizes are in points; a "@2x" resource has scale 2, so its points are half its pixels. A
// template image is painted as a shape in the tint colour of whatever shows it (only its
// alpha counts). A stretchable image keeps its cap insets and stretches the middle.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/EdgeInsets.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

namespace ui {

class Image {
public:
    enum class RenderingMode { Automatic, Original, Template };

    /// The null image.
    Image() = default;
    explicit Image(QImage image, double scale = 1.0);

    /// An image of the app's resources: "<resources>/images/<name>" with ".png" or ".jpg",
    /// preferring "@2x"/"@3x" variants. The null image when there is none.
    static Image named(const QString& name);
    /// Decodes PNG, JPEG, GIF (first frame) and the other formats Qt reads; null on failure.
    static Image fromData(const QByteArray& data, double scale = 1.0);
    static Image fromFile(const QString& path);
    /// An image of `size` points filled with `color`.
    static Image filled(const Color& color, const QSizeF& size = QSizeF(1, 1), double scale = 1.0);
    /// An image of `size` points drawn by `draw` (in points) on a clear background.
    static Image drawn(const QSizeF& size, const std::function<void(QPainter&)>& draw,
                       double scale = 2.0);

    /// Where named images are looked up: FERROLIN_RESOURCES_DIR, else "resources" next to
    /// the executable, else the source tree's resources. Tests may replace it.
    static QString resourceDirectory();
    static void setResourceDirectory(const QString& directory);

    bool isNull() const { return image_.isNull(); }
    QSizeF size() const;
    double scale() const { return scale_; }
    const QImage& toQImage() const { return image_; }

    RenderingMode renderingMode() const { return renderingMode_; }
    Image withRenderingMode(RenderingMode mode) const;
    /// The image's shape filled with `color` (an original-mode image).
    Image tinted(const Color& color) const;
    /// A copy whose middle stretches and whose caps keep their size when drawn larger.
    Image stretchable(const EdgeInsets& capInsets) const;
    const EdgeInsets& capInsets() const { return capInsets_; }

    /// Draws into `target` (points), stretching as set; `tint` colours template images.
    void draw(QPainter& painter, const QRectF& target, const Color* tint = nullptr) const;

    bool operator==(const Image& other) const;

private:
    QImage image_;
    double scale_ = 1.0;
    RenderingMode renderingMode_ = RenderingMode::Automatic;
    EdgeInsets capInsets_;
    bool stretchable_ = false;
};

} // namespace ui
