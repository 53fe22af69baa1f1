// A widget's children never show outside it, unlike the platform's views, whose subviews show
// outside a view that does not clip to its bounds. A view that must show such parts draws
// them itself, from its `draw`: what sticks out of each of its subviews that does not clip,
// one level down, under its subviews, as shadows are. Views redraw these parts when they move
// or change their background, border, corners, transform, alpha or visibility.
#pragma once

class QPainter;

namespace ui {

class View;

/// Draws the parts of the subviews of `view`'s subviews that fall outside those subviews
/// (only of subviews that do not clip), in `view`'s coordinates.
void drawSubviewOverflow(const View& view, QPainter& painter);

} // namespace ui
