// Insets of a rectangle's four edges, in points (positive values shrink the rectangle).
#pragma once

#include <QRectF>

namespace ui {

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    /// `rect` with every edge moved inwards by its inset.
    QRectF inset(const QRectF& rect) const { return rect.adjusted(left, top, -right, -bottom); }
    bool operator==(const EdgeInsets&) const = default;
};

} // namespace ui
