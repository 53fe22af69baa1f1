// Solves the active layout constraints of one view tree and gives the constrained views
// (those that do not translate their frames into constraints) their frames.
//
// Each solve builds the system afresh for the tree's root: four variables (left, top,
// width, height in root coordinates) for every view and guide that a constraint names and
// for their ancestors; fixed frames as required equalities for the views that keep their
// own frames; intrinsic sizes as hugging (<=) and compression resistance (>=) constraints
// at the views' priorities. Rebuilding keeps the engine free of bookkeeping when views move
// between trees, constraints come and go or unconstrained frames change. Measuring the
// labels' texts costs a pass more than the solver does, and a kept solver would gain little
// on a resize, where every wrapped label's size constraints change (see bench/README.md).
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
    static std::optional<double> fittingHeight(View* view, double width);
};

} // namespace ui
