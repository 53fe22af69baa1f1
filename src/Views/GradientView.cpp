/*
 * Paints a linear gradient that is built anew on each draw from the stored colours, locations and
 * end points. The setters only store values and ask for a repaint; draw() does all the conversion
 * to view coordinates.
 */
#include "Views/GradientView.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>

namespace ferrolin {

GradientView::GradientView(const QRectF& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::clear());
}

void GradientView::update(const std::vector<ui::Color>& colors,
                          const std::vector<double>& locations) {
    if (colors.size() != locations.size())
        return;
    locations_ = locations;
    colors_ = colors;
    // The qualified name is needed because the two-argument update() of this class hides the
    // base's.
    ui::View::update();
}

void GradientView::updateLocation(const QPointF& start, const QPointF& end) {
    startPoint_ = start;
    endPoint_ = end;
    ui::View::update();
}

void GradientView::removeGradient() {
    locations_.reset();
    colors_.reset();
    ui::View::update();
}

void GradientView::setBlendMode(QPainter::CompositionMode mode) {
    blendMode_ = mode;
    ui::View::update();
}

void GradientView::draw(QPainter& painter, const QRectF& rect) {
    if (!colors_ || colors_->empty())
        return;
    const std::vector<ui::Color>& colors = *colors_;
    // Maps a unit point into the rectangle: (0.5, 1) in one of 200 by 100 at the origin becomes
    // (100, 100).
    const auto at = [&rect](const QPointF& unit) {
        return QPointF(rect.left() + unit.x() * rect.width(),
                       rect.top() + unit.y() * rect.height());
    };
    QLinearGradient gradient(at(startPoint_), at(endPoint_));
    for (size_t i = 0; i < colors.size(); ++i) {
        // Three colours without locations land at 0, 0.5 and 1; a single colour is put at 0, which
        // avoids a division by zero.
        const double evenly = colors.size() == 1 ? 0.0 : double(i) / double(colors.size() - 1);
        const double location = locations_ && i < locations_->size() ? (*locations_)[i] : evenly;
        // QGradient rejects positions outside 0 to 1, so without the clamp such a colour would be
        // missing.
        gradient.setColorAt(std::clamp(location, 0.0, 1.0), colors[i].toQColor());
    }
    painter.setCompositionMode(blendMode_);
    painter.fillPath(outlinePath(rect), gradient);
}

} // namespace ferrolin
