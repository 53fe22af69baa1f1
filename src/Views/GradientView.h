// A view that draws a colour gradient over its bounds: the shades and overlays of cells,
// headers, cards and landing screens.
//
// Like a gradient layer: the colours run from the start point to the end point (in the unit
// square of the bounds; top centre to bottom centre unless changed), at the given locations
// or, without locations, evenly spread, within the rounded outline when the view has a corner
// radius. Without colours it draws nothing over its clear background. A blend mode other than
// the usual one mixes the gradient with what lies under the view (overlay lightens or darkens
// it).
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <QPainter>
#include <QPointF>
#include <optional>
#include <vector>

namespace ferrolin {

class GradientView : public ui::View {
    Q_OBJECT
public:
    explicit GradientView(const QRectF& frame = QRectF());

    /// Sets colours and locations together; lists of different lengths change nothing.
    void update(const std::vector<ui::Color>& colors, const std::vector<double>& locations);
    /// Points in the unit square of the bounds.
    void updateLocation(const QPointF& start, const QPointF& end);
    /// Forgets colours and locations.
    void removeGradient();

    const std::optional<std::vector<ui::Color>>& colors() const { return colors_; }
    const std::optional<std::vector<double>>& locations() const { return locations_; }
    QPointF startPoint() const { return startPoint_; }
    QPointF endPoint() const { return endPoint_; }
    QPainter::CompositionMode blendMode() const { return blendMode_; }
    void setBlendMode(QPainter::CompositionMode mode);

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    std::optional<std::vector<ui::Color>> colors_;
    std::optional<std::vector<double>> locations_;
    QPointF startPoint_{0.5, 0};
    QPointF endPoint_{0.5, 1};
    QPainter::CompositionMode blendMode_ = QPainter::CompositionMode_SourceOver;
};

} // namespace ferrolin
