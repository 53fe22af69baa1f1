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

    const Image& image() const { return m_image; }
    void setImage(const Image& image);
    const Image& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const Image& image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);

    /// Where the image is drawn in `bounds` for the content mode.
    static QRectF imageRect(const QSizeF& imageSize, const QRectF& bounds, ContentMode mode);

    QSizeF intrinsicContentSize() const override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    Image m_image;
    Image m_highlightedImage;
    bool m_highlighted = false;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
};

} // namespace ui
