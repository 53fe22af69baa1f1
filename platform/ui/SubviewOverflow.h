// A widget's children never show outside it, unlike the platform's views, whose subviews show
// outside a view that does not clip to its bounds. A view that must show such parts draws
// them itself, from its `draw`: what sticks out of each of its subviews that does not clip,
// one level down, under its subviews, as shadows are. Views redraw these parts when they move
// or change their background, border, corners, transform, alpha or visibility. What must show
// over the view's siblings (a line hanging below a bar, over the list under it) is drawn by a
// layer stacked above the view instead.
#pragma once

class QPainter;

namespace ui {

class View;

/// Draws the parts of the subviews of `view`'s subviews that fall outside those subviews
/// (only of subviews that do not clip), in `view`'s coordinates.
void drawSubviewOverflow(const View& view, QPainter& painter);

/// Shows the parts of `view`'s subviews that fall outside it (unless it clips) where the
/// platform's views show them: over the views stacked under `view` and under those stacked
/// above it, wherever `view` is put. A layer that takes no touches draws them, stacked just
/// above `view` in its superview, and follows `view` and its subviews as they move, show or
/// hide. Calling it again for the same view adds nothing.
void showSubviewOverflowAboveSiblings(View& view);

} // namespace ui
