#include "platform/ui/LayoutConstraint.h"

#include "platform/ui/LayoutGuide.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace ui {

namespace {

// The active constraints: in activation order (the order the layout engine hands them to the
// solver, which keeps its results alike from run to run), and by the views they refer to, so
// that each is added and taken out in constant time, and a view going takes out only its own.
struct ActiveSet {
    LayoutConstraint::ActiveList inOrder;
    std::unordered_map<const View*, std::unordered_set<LayoutConstraint*>> byView;
    quint64 visits = 0;
    quint64 activations = 0;
};

ActiveSet& activeSet() {
    // Never released: the constraints still active as the process ends are not destroyed with
    // it, so none of them reaches from a static's destructor what is already gone.
    static ActiveSet& set = *new ActiveSet();
    return set;
}

} // namespace

LayoutConstraint::LayoutConstraint(LayoutAnchor first, LayoutRelation relation,
                                   std::optional<LayoutAnchor> second, double multiplier,
                                   double constant)
    : first_(std::move(first)), relation_(relation), second_(std::move(second)),
      multiplier_(multiplier), constant_(constant) {}

LayoutConstraint::~LayoutConstraint() = default;

void LayoutConstraint::activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints)
        if (constraint)
            constraint->setActive(true);
}

void LayoutConstraint::deactivate(
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints)
        if (constraint)
            constraint->setActive(false);
}

const LayoutConstraint::ActiveList& LayoutConstraint::activeConstraints() {
    return activeSet().inOrder;
}

quint64 LayoutConstraint::bookkeepingVisits() {
    return activeSet().visits;
}

std::vector<const LayoutConstraint*> LayoutConstraint::constraintsWithin(const View* root) {
    const ActiveSet& set = activeSet();
    std::vector<const LayoutConstraint*> within;
    const auto inside = [root](const LayoutAnchor& anchor) {
        const View* view = anchor.item().owningView();
        return view && view->isDescendantOf(root);
    };
    std::vector<const View*> pending{root};
    while (!pending.empty()) {
        const View* view = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), view->subviews().begin(), view->subviews().end());
        const auto indexed = set.byView.find(view);
        if (indexed == set.byView.end())
            continue;
        for (const LayoutConstraint* constraint : indexed->second) {
            // Met under its first item's view, once; both items inside the subtree.
            if (constraint->indexedUnder_[0] != view || !constraint->itemsAlive() ||
                !inside(constraint->first_) ||
                (constraint->second_ && !inside(*constraint->second_)))
                continue;
            within.push_back(constraint);
        }
    }
    std::sort(within.begin(), within.end(),
              [](const LayoutConstraint* first, const LayoutConstraint* second) {
                  return first->activation_ < second->activation_;
              });
    return within;
}

bool LayoutConstraint::itemsAlive() const {
    if (first_.item().isNull())
        return false;
    return !second_ || !second_->item().isNull();
}

void LayoutConstraint::setActive(bool active) {
    if (active == active_)
        return;
    if (active && !itemsAlive())
        return;
    ActiveSet& set = activeSet();
    if (active) {
        active_ = true;
        position_ = set.inOrder.insert(set.inOrder.end(), shared_from_this());
        activation_ = ++set.activations;
        ++set.visits;
        indexedUnder_[0] = first_.item().owningView();
        indexedUnder_[1] = second_ ? second_->item().owningView() : nullptr;
        if (indexedUnder_[1] == indexedUnder_[0])
            indexedUnder_[1] = nullptr;
        for (const View* view : indexedUnder_)
            if (view)
                set.byView[view].insert(this);
        markTreesDirty();
    } else {
        markTreesDirty();
        // The active set may hold the last reference: this object stays until the call ends.
        const auto self = shared_from_this();
        leaveActiveSet();
    }
}

void LayoutConstraint::leaveActiveSet() {
    ActiveSet& set = activeSet();
    active_ = false;
    for (const View*& view : indexedUnder_) {
        if (!view)
            continue;
        if (const auto found = set.byView.find(view); found != set.byView.end()) {
            found->second.erase(this);
            if (found->second.empty())
                set.byView.erase(found);
        }
        view = nullptr;
    }
    ++set.visits;
    set.inOrder.erase(position_);
}

void LayoutConstraint::setConstant(double constant) {
    if (constant == constant_)
        return;
    constant_ = constant;
    if (active_)
        markTreesDirty();
}

void LayoutConstraint::setPriority(float priority) {
    priority = std::clamp(priority, 1.0f, 1000.0f);
    if (priority == priority_)
        return;
    priority_ = priority;
    if (active_)
        markTreesDirty();
}

std::shared_ptr<LayoutConstraint> LayoutConstraint::withPriority(float priority) {
    setPriority(priority);
    return shared_from_this();
}

void LayoutConstraint::markTreesDirty() const {
    View* first = first_.item().owningView();
    View* second = second_ ? second_->item().owningView() : nullptr;
    for (View* view : {first, second})
        if (view)
            view->setNeedsUpdateConstraints();
    // The constraint belongs to the system of the views' nearest common ancestor, which may be
    // neither of them.
    if (first && second)
        if (View* common = View::nearestCommonAncestor(first, second))
            common->setNeedsUpdateConstraints();
}

void LayoutConstraint::removeConstraintsOf(const View* view) {
    ActiveSet& set = activeSet();
    const auto found = set.byView.find(view);
    if (found == set.byView.end())
        return;
    std::vector<std::shared_ptr<LayoutConstraint>> removed;
    removed.reserve(found->second.size());
    for (LayoutConstraint* constraint : found->second)
        removed.push_back(constraint->shared_from_this());
    for (const auto& constraint : removed) {
        // The trees of the other item need solving again without it.
        constraint->markTreesDirty();
        constraint->leaveActiveSet();
    }
}

} // namespace ui
