// The part of a list that the member sees: the list's bounds inside its window's edges, less the
// bars drawn over its top and bottom edges. A list often runs under a navigation bar, a tab bar or
// a screen's own bar (its content inset lets its ends scroll clear of them); what lies under such a
// bar is in the list's bounds but out of sight. A bar here is any view shown over the list (in
// front of it in the window's tree) that spans the list's width, is lower than half of it and lies
// across its top or bottom edge, or across a bar found there before it; a panel that floats over
// the list's lower or upper half (a toast), half as wide as the list or more and lower than half
// of it, hides what lies beyond it too.
#pragma once

#include <QRectF>

namespace ui {

class ScrollView;
class View;

/// The area of `list` in sight, in the list's own (content) coordinates.
QRectF areaInSight(const ScrollView& list);

/// Scrolls `list` as little as brings `rect` (in the list's coordinates) into its area in
/// sight, within the list's limits, without animation; false when it did not move.
bool scrollIntoSight(ScrollView& list, const QRectF& rect);

} // namespace ui
