// A view that shows an image, placed by its content mode. Template images are drawn in
// the view's tint colour. Its intrinsic size is the image's size.
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Center,
    Top,
    Bottom,
    Left,
    Right
};

class ImageView : public View {
    Q_OBJECT
public:
    explicit ImageView(const Image& image = Image(), const QRectF& frame = QRectF());

    const Image& image() const { return image_; }
    void setImage(const Image& image);
    const Image& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const Image& image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);

    /// Where the image is drawn in `bounds` for the content mode.
    static QRectF imageRect(const QSizeF& imageSize, const QRectF& bounds, ContentMode mode);

    QSizeF intrinsicContentSize() const override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    Image image_;
    Image highlightedImage_;
    bool highlighted_ = false;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
};

} // namespace ui
