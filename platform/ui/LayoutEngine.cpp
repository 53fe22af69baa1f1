#include "platform/ui/LayoutEngine.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/UILog.h"
#include "platform/ui/View.h"
#include "platform/ui/layout/Solver.h"
#include "platform/ui/layout/SolverErrors.h"

#include <QDebug>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace ui {

namespace {

using layout::Expression;
using layout::Variable;

struct Box {
    Variable left{"left"};
    Variable top{"top"};
    Variable width{"width"};
    Variable height{"height"};
};

double clean(double value) {
    return std::round(value * 1e6) / 1e6;
}

// "Label(name) in StackView in View", for the log.
QString describe(const View* view) {
    QString text;
    for (int depth = 0; view && depth < 3; ++depth, view = view->superview()) {
        QString item = QString::fromLatin1(view->metaObject()->className());
        if (!view->objectName().isEmpty())
            item += u'(' + view->objectName() + u')';
        text += (text.isEmpty() ? QString() : u" in "_qs) + item;
    }
    return text.isEmpty() ? u"?"_qs : text;
}

QString describe(const LayoutAnchor& anchor) {
    static const char* const names[] = {"left",  "right",  "leading",      "trailing",
                                        "top",   "bottom", "centerX",      "centerY",
                                        "width", "height", "firstBaseline"};
    QString item = describe(anchor.item().owningView());
    if (anchor.item().guide())
        item += u".guide"_qs;
    return item + u'.' + QString::fromLatin1(names[static_cast<int>(anchor.attribute())]);
}

// "Label.top == StackView.bottom * 1 + 8 @1000", for the log.
QString describe(const LayoutConstraint& constraint) {
    const char* relation = constraint.relation() == LayoutRelation::Equal             ? "=="
                           : constraint.relation() == LayoutRelation::LessThanOrEqual ? "<="
                                                                                      : ">=";
    QString text = describe(constraint.firstAnchor()) + u' ' + QString::fromLatin1(relation) + u' ';
    if (constraint.secondAnchor())
        text += describe(*constraint.secondAnchor()) + u" * "_qs +
                QString::number(constraint.multiplier()) + u" + "_qs;
    return text + QString::number(constraint.constant()) + u" @"_qs +
           QString::number(constraint.priority());
}

class System {
public:
    explicit System(View* root, std::optional<double> fittingWidth = std::nullopt)
        : root_(root), fittingWidth_(fittingWidth) {}

    /// Adds `constraint`; `what` names it in the log when it cannot be satisfied.
    void add(const layout::Constraint& constraint, const std::function<QString()>& what = {}) {
        try {
            solver_.addConstraint(constraint);
        } catch (const layout::UnsatisfiableConstraint&) {
            // As on the platform: a constraint that contradicts the required ones is broken
            // (left out) and the layout goes on without it. The log names it, so that the
            // layout that asked for it can be mended.
            qCWarning(uiLog, "Unable to satisfy a layout constraint; it is left out: %s",
                      qPrintable(what ? what() : u"?"_qs));
        }
    }

    Box& box(View* view) {
        auto found = views_.find(view);
        if (found != views_.end())
            return found->second;
        Box& box = views_[view];
        order_.push_back(view);
        if (view != root_ && view->superview())
            this->box(view->superview()); // the superview's position anchors this one
        return box;
    }

    Box& box(LayoutGuide* guide) {
        auto found = guides_.find(guide);
        if (found != guides_.end())
            return found->second;
        box(guide->owningView());
        return guides_[guide];
    }

    Box& box(const LayoutItem& item) { return item.view() ? box(item.view()) : box(item.guide()); }

    Expression expression(const LayoutAnchor& anchor) {
        Box& b = box(anchor.item());
        switch (anchor.attribute()) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Leading:
            return b.left;
        case LayoutAttribute::Right:
        case LayoutAttribute::Trailing:
            return b.left + b.width;
        case LayoutAttribute::Top:
            return b.top;
        case LayoutAttribute::Bottom:
            return b.top + b.height;
        case LayoutAttribute::CenterX:
            return b.left + b.width * 0.5;
        case LayoutAttribute::CenterY:
            return b.top + b.height * 0.5;
        case LayoutAttribute::Width:
            return b.width;
        case LayoutAttribute::Height:
            return b.height;
        case LayoutAttribute::FirstBaseline: {
            View* view = anchor.item().view();
            return b.top + (view ? view->firstBaselineOffset() : 0.0);
        }
        }
        return b.left;
    }

    void addConstraint(const LayoutConstraint& constraint) {
        const Expression first = expression(constraint.firstAnchor());
        Expression second = constraint.constant();
        if (constraint.secondAnchor())
            second = expression(*constraint.secondAnchor()) * constraint.multiplier() +
                     constraint.constant();
        const double strength = layout::Strength::fromPriority(constraint.priority());
        switch (constraint.relation()) {
        case LayoutRelation::Equal:
            add((first == second) | strength, [&] { return describe(constraint); });
            break;
        case LayoutRelation::LessThanOrEqual:
            add((first <= second) | strength, [&] { return describe(constraint); });
            break;
        case LayoutRelation::GreaterThanOrEqual:
            add((first >= second) | strength, [&] { return describe(constraint); });
            break;
        }
    }

    /// Adds `constraints` with the items' own: the fixed frames (the root's, those of views that
    /// keep their own and of fixed guides) first, then the constraints, then the intrinsic
    /// sizes of every item they name. A fixed frame first is a constant to the constraints
    /// after it: a column's width left open until the end would be solved again for each view
    /// that the column holds, in every row that holds it.
    ///
    /// The constraints go from the outside in: a view's own size first, then those between
    /// views by how near the root their nearest common ancestor is, each in the order it was
    /// activated. A list's rows then find the list's width and their own heights settled when
    /// they are placed, whatever order a screen activated them in; the frames are the same.
    void add(std::vector<const LayoutConstraint*> constraints) {
        std::vector<std::pair<int, const LayoutConstraint*>> ordered;
        ordered.reserve(constraints.size());
        for (const LayoutConstraint* constraint : constraints) {
            box(constraint->firstAnchor().item());
            View* first = constraint->firstAnchor().item().owningView();
            int depth = 0;
            if (const auto& second = constraint->secondAnchor()) {
                box(second->item());
                for (View* view = View::nearestCommonAncestor(first, second->item().owningView());
                     view && view != root_; view = view->superview())
                    ++depth;
                ++depth;
            }
            ordered.emplace_back(depth, constraint);
        }
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto& one, const auto& other) {
            return one.first < other.first;
        });
        addFixedFrames();
        for (const auto& [depth, constraint] : ordered)
            addConstraint(*constraint);
        addIntrinsicSizes();
    }

private:
    std::function<QString()> frameOf(View* view, const char* what) const {
        return [view, what] { return describe(view) + u' ' + QString::fromLatin1(what); };
    }

    void addFixedFrames() {
        const double required = layout::Strength::required;
        for (View* view : order_) {
            Box& b = views_.at(view);
            if (view == root_) {
                add((Expression(b.left) == 0.0) | required);
                add((Expression(b.top) == 0.0) | required);
                if (fittingWidth_) {
                    // As small as the content allows: a pull towards zero height weaker
                    // than anything the content asks for.
                    add((Expression(b.width) == *fittingWidth_) | required,
                        frameOf(view, "fitting width"));
                    add((Expression(b.height) >= 0.0) | required, frameOf(view, "height"));
                    add((Expression(b.height) == 0.0) | layout::Strength::fromPriority(1));
                    continue;
                }
                add((Expression(b.width) == view->frame().width()) | required,
                    frameOf(view, "width of the root"));
                add((Expression(b.height) == view->frame().height()) | required,
                    frameOf(view, "height of the root"));
                continue;
            }
            if (!view->translatesAutoresizingMaskIntoConstraints())
                continue;
            Box& parent = views_.at(view->superview());
            const QRectF frame = view->frame();
            add((Expression(b.left) == parent.left + frame.x()) | required,
                frameOf(view, "frame x (autoresizing)"));
            add((Expression(b.top) == parent.top + frame.y()) | required,
                frameOf(view, "frame y (autoresizing)"));
            add((Expression(b.width) == frame.width()) | required,
                frameOf(view, "frame width (autoresizing)"));
            add((Expression(b.height) == frame.height()) | required,
                frameOf(view, "frame height (autoresizing)"));
        }
        for (auto& [guide, b] : guides_) {
            if (!guide->isFixed())
                continue;
            Box& owner = views_.at(guide->owningView());
            const QRectF frame = guide->fixedFrame();
            const std::function<QString()> what = [owningView = guide->owningView()] {
                return describe(owningView) + u" fixed guide"_qs;
            };
            add((Expression(b.left) == owner.left + frame.x()) | required, what);
            add((Expression(b.top) == owner.top + frame.y()) | required, what);
            add((Expression(b.width) == frame.width()) | required, what);
            add((Expression(b.height) == frame.height()) | required, what);
        }
    }

    void addIntrinsicSizes() {
        for (View* view : order_) {
            if (view == root_ || view->translatesAutoresizingMaskIntoConstraints())
                continue;
            Box& b = views_.at(view);
            const QSizeF intrinsic = view->intrinsicContentSize();
            auto contentSize = [&](const Variable& size, double value, LayoutAxis axis) {
                if (value < 0)
                    return;
                add((Expression(size) <= value) |
                    layout::Strength::fromPriority(view->contentHuggingPriority(axis)));
                add((Expression(size) >= value) |
                    layout::Strength::fromPriority(
                        view->contentCompressionResistancePriority(axis)));
            };
            contentSize(b.width, intrinsic.width(), LayoutAxis::Horizontal);
            contentSize(b.height, intrinsic.height(), LayoutAxis::Vertical);
        }
    }

public:
    /// Applies the solved frames; returns whether any frame changed.
    bool apply() {
        solver_.updateVariables();
        bool changed = false;
        for (View* view : order_) {
            if (view == root_ || view->translatesAutoresizingMaskIntoConstraints())
                continue;
            const Box& b = views_.at(view);
            const Box& parent = views_.at(view->superview());
            const QRectF frame(clean(b.left.value() - parent.left.value()),
                               clean(b.top.value() - parent.top.value()), clean(b.width.value()),
                               clean(b.height.value()));
            changed = changed || frame != view->frame();
            LayoutEngine::applySolvedFrame(view, frame);
        }
        for (auto& [guide, b] : guides_) {
            const Box& owner = views_.at(guide->owningView());
            guide->setLayoutFrame(QRectF(clean(b.left.value() - owner.left.value()),
                                         clean(b.top.value() - owner.top.value()),
                                         clean(b.width.value()), clean(b.height.value())));
        }
        return changed;
    }

    double rootHeight() const { return clean(views_.at(root_).height.value()); }

private:
    View* root_;
    std::optional<double> fittingWidth_;
    layout::Solver solver_;
    std::map<View*, Box> views_;
    std::vector<View*> order_;
    std::map<LayoutGuide*, Box> guides_;
};

// The islands of one solve, joined into systems (a union-find whose representative is the
// system's outermost island).
class IslandSystems {
public:
    void add(View* island) { parent_.try_emplace(island, island); }

    View* top(View* island) {
        add(island);
        View* top = island;
        while (parent_.at(top) != top)
            top = parent_.at(top);
        while (parent_.at(island) != top)
            island = std::exchange(parent_.at(island), top);
        return top;
    }

    bool joined(View* first, View* second) { return top(first) == top(second); }

    // Joins the systems of an island and of one above it: the outer of their tops heads both.
    void join(View* inner, View* outer) {
        View* innerTop = top(inner);
        View* outerTop = top(outer);
        if (innerTop == outerTop)
            return;
        if (innerTop->isDescendantOf(outerTop))
            parent_.at(innerTop) = outerTop;
        else
            parent_.at(outerTop) = innerTop;
    }

    std::vector<View*> islands() const {
        std::vector<View*> all;
        all.reserve(parent_.size());
        for (const auto& [island, parent] : parent_)
            all.push_back(island);
        return all;
    }

private:
    std::unordered_map<View*, View*> parent_;
};

// Whether a guide with a fixed frame (the safe area's) would now be placed elsewhere than its
// last solve put it: its frame follows its view's place in the window, which no constraint
// of its island tells.
bool fixedGuideMoved(const LayoutGuide* guide) {
    if (!guide->isFixed())
        return false;
    const QRectF fixed = guide->fixedFrame();
    const QRectF solved = guide->layoutFrame();
    auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    return !near(clean(fixed.x()), solved.x()) || !near(clean(fixed.y()), solved.y()) ||
           !near(clean(fixed.width()), solved.width()) ||
           !near(clean(fixed.height()), solved.height());
}

// The most rounds a fitting measurement runs while wrapped text changes its height with its
// width; two settle any ordinary cell.
constexpr int maximumFittingRounds = 4;

} // namespace

void LayoutEngine::applySolvedFrame(View* view, const QRectF& frame) {
    view->applyFrame(frame);
}

void LayoutEngine::solve(View* root) {
    std::vector<const LayoutConstraint*> constraints;
    for (const auto& constraint : LayoutConstraint::activeConstraints()) {
        if (!constraint->itemsAlive())
            continue;
        View* first = constraint->firstAnchor().item().owningView();
        if (!first || first->rootView() != root)
            continue;
        if (const auto& second = constraint->secondAnchor())
            if (View* other = second->item().owningView(); !other || other->rootView() != root)
                continue;
        constraints.push_back(constraint.get());
    }
    if (constraints.empty())
        return;

    // A view that keeps its own frame bounds an island: the constraints among the views inside
    // it depend on nothing outside but its size. Each constraint belongs to the island of its
    // items' nearest common ancestor; an island between an item and that one joins it, since
    // the constraint reaches through its fixed frame. Joined islands are one system, solved
    // only when something in it changed.
    IslandSystems systems;
    std::vector<View*> tops;
    tops.reserve(constraints.size());
    for (const LayoutConstraint* constraint : constraints) {
        View* first = constraint->firstAnchor().item().owningView();
        View* second =
            constraint->secondAnchor() ? constraint->secondAnchor()->item().owningView() : first;
        View* top = View::nearestCommonAncestor(first, second)->layoutIsland();
        systems.add(top);
        for (View* item : {first, second})
            for (View* island = item->layoutIsland(); !systems.joined(island, top);
                 island = island->superview_->layoutIsland())
                systems.join(island, island->superview_->layoutIsland());
        for (const LayoutItem* item :
             {&constraint->firstAnchor().item(),
              constraint->secondAnchor() ? &constraint->secondAnchor()->item() : nullptr})
            if (item && item->guide() && fixedGuideMoved(item->guide()))
                item->guide()->owningView()->layoutIsland()->islandChanged_ = true;
        tops.push_back(top);
    }

    std::map<View*, std::vector<View*>> islandsBySystem;
    for (View* island : systems.islands())
        islandsBySystem[systems.top(island)].push_back(island);
    std::set<View*> changed;
    for (auto& [top, islands] : islandsBySystem) {
        bool dirty = top->lastSystemIslands_ != int(islands.size());
        for (View* island : islands) {
            dirty = dirty || island->islandChanged_ || island->lastSystemTop_ != top ||
                    (island != top && island->islandMoved_);
            // Cleared before solving: what the new frames change marks them again.
            island->islandChanged_ = false;
            island->islandMoved_ = false;
            island->lastSystemTop_ = top;
            island->lastSystemIslands_ = island == top ? int(islands.size()) : 0;
        }
        if (dirty)
            changed.insert(top);
    }

    std::map<View*, std::vector<const LayoutConstraint*>> constraintsBySystem;
    for (std::size_t i = 0; i < constraints.size(); ++i)
        if (View* top = systems.top(tops[i]); changed.count(top))
            constraintsBySystem[top].push_back(constraints[i]);
    for (const auto& [top, own] : constraintsBySystem) {
        // A view that keeps its own frame but has not been given an area yet (a cell or a
        // bar before its owner sizes it) has nothing to lay out: its content's constraints
        // could only fight the empty frame. It is solved once it has a size.
        if (top != root && top->frame().isEmpty()) {
            top->islandChanged_ = true;
            continue;
        }
        System system(top);
        system.box(top);
        system.add(own);
        system.apply();
    }
}

std::optional<double> LayoutEngine::fittingHeight(View* view, double width,
                                                  const LayoutConstraint* ignored) {
    // Measuring a list's rows one by one reads each row's own constraints, not every active
    // one for each row.
    std::vector<const LayoutConstraint*> constraints = LayoutConstraint::constraintsWithin(view);
    std::erase(constraints, ignored);
    if (constraints.empty())
        return std::nullopt;
    double height = 0;
    for (int round = 0; round < maximumFittingRounds; ++round) {
        System system(view, width);
        system.box(view);
        system.add(constraints);
        const bool changed = system.apply();
        height = system.rootHeight();
        if (!changed)
            break;
    }
    return height;
}

} // namespace ui
