// What the crop view draws over its picture: the parts outside the crop box darkened, the
// box's white edge and its thirds. It takes no touches; the crop view moves the box.
#pragma once

#include "platform/ui/View.h"

namespace ferrolin {

class CropOverlayView : public ui::View {
    Q_OBJECT
public:
    using ui::View::View;

    /// The box in this view's coordinates.
    QRectF cropBox() const { return cropBox_; }
    void setCropBox(const QRectF& box);

    void draw(QPainter& painter, const QRectF& rect) override;

private:
    QRectF cropBox_;
};

} // namespace ferrolin
