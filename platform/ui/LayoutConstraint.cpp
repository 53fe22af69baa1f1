#include "platform/ui/LayoutConstraint.h"

#include "platform/ui/LayoutGuide.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace ui {

namespace {
std::vector<std::shared_ptr<LayoutConstraint>>& registry() {
    static std::vector<std::shared_ptr<LayoutConstraint>> constraints;
    return constraints;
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

const std::vector<std::shared_ptr<LayoutConstraint>>& LayoutConstraint::activeConstraints() {
    return registry();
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
    auto& constraints = registry();
    if (active) {
        active_ = true;
        constraints.push_back(shared_from_this());
        markTreesDirty();
    } else {
        markTreesDirty();
        active_ = false;
        // Keep this object alive until the end of the call: the registry may hold the last
        // reference.
        const auto self = shared_from_this();
        constraints.erase(std::remove(constraints.begin(), constraints.end(), self),
                          constraints.end());
    }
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
    auto& constraints = registry();
    auto refersTo = [view](const LayoutItem& item) {
        return item.owningView() == view || item.isNull();
    };
    std::vector<std::shared_ptr<LayoutConstraint>> removed;
    for (const auto& constraint : constraints)
        if (refersTo(constraint->first_.item()) ||
            (constraint->second_ && refersTo(constraint->second_->item())))
            removed.push_back(constraint);
    for (const auto& constraint : removed) {
        constraint->active_ = false;
        // The trees of the other item need solving again without it.
        constraint->markTreesDirty();
        constraints.erase(std::remove(constraints.begin(), constraints.end(), constraint),
                          constraints.end());
    }
}

} // namespace ui
