// What a view's layer does to the view and its subviews as one picture: the view's opacity,
// and for a view that clips to rounded bounds, the rounded outline with smooth edges.
//
// Qt paints subviews as widgets of their own, so neither can come from the view's painting:
// the effect takes the picture of the whole subtree (at the device's scale) and draws it
// through the outline and at the opacity. A widget mask would clip to whole points, with
// stepped corners.
#pragma once

#include <QGraphicsEffect>
#include <QPainterPath>

namespace ui {

class LayerEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit LayerEffect(QObject* parent = nullptr);

    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    /// The outline (in the view's coordinates) outside which nothing shows; empty: none.
    const QPainterPath& clipPath() const { return clipPath_; }
    void setClipPath(const QPainterPath& path);

protected:
    void draw(QPainter* painter) override;

private:
    double opacity_ = 1;
    QPainterPath clipPath_;
};

} // namespace ui
