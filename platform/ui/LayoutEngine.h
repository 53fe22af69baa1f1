// Solves the active layout constraints of one view tree and gives the constrained views
// (those that do not translate their frames into constraints) their frames.
//
// A view that keeps its own frame (the root, or one that translates its frame into
// constraints) bounds an island: what is constrained inside it depends on nothing outside
// but that frame's size. The tree's constraints fall into independent systems, one per island,
// except where a constraint reaches into an inner island from outside, which joins the two.
// A solve builds afresh, and solves, only the systems in which something changed since the
// last one (a constraint, an intrinsic size, a fixed frame, a safe area): the cells of a table
// are islands, so moving or refilling one solves that cell alone, not the whole window. Each
// system has four variables (left, top, width, height in the island's coordinates) for every
// view and guide that a constraint names and for their ancestors up to the island; fixed
// frames as required equalities for the views that keep their own frames; intrinsic sizes as
// hugging (<=) and compression resistance (>=) constraints at the views' priorities.
#pragma once

#include <QRectF>
#include <optional>

namespace ui {

class View;

class LayoutEngine {
public:
    /// Solves the constraints of the tree under `root` and applies the frames.
    static void solve(View* root);
    /// Gives a constrained view its solved frame (without marking the constraints again).
    static void applySolvedFrame(View* view, const QRectF& frame);
    /// The smallest height the constraints inside `view` allow at `width` (list cells size
    /// themselves so), laying out its constrained subviews at that size; nothing when no
    /// constraint lies inside it. Wrapped text takes a few rounds to settle its height.
    /// `ignored`, if given, is left out (a height the view was given from outside).
    static std::optional<double> fittingHeight(View* view, double width,
                                               const LayoutConstraint* ignored = nullptr);
};

} // namespace ui
