/*
 * Turns anchors into constraints. The typed methods on horizontal, vertical and size anchors each
 * fix the relation and pass their numbers to one shared `make`, which copies both anchors into a
 * new, inactive constraint. The types let a horizontal edge be paired only with another horizontal
 * one, and likewise for the rest. Items hold their view or guide through `QPointer`, so they read
 * as null once it is destroyed.
 */
#include "platform/ui/LayoutAnchor.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/View.h"

namespace ui {

LayoutItem::LayoutItem(View* view) : view_(view) {}
LayoutItem::LayoutItem(LayoutGuide* guide) : guide_(guide) {}

View* LayoutItem::view() const {
    return view_;
}
LayoutGuide* LayoutItem::guide() const {
    return guide_;
}
// True for an item that never had a target and for one whose target has since been destroyed;
// `LayoutConstraint::itemsAlive` relies on the second case.
bool LayoutItem::isNull() const {
    return !view_ && !guide_;
}
bool LayoutItem::operator==(const LayoutItem& other) const {
    return view_ == other.view_ && guide_ == other.guide_;
}

// Null when the item is null, so callers check before using the result.
View* LayoutItem::owningView() const {
    if (view_)
        return view_;
    return guide_ ? guide_->owningView() : nullptr;
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::make(LayoutRelation relation,
                                                     const LayoutAnchor* other, double multiplier,
                                                     double constant) const {
    // Only the first item gives up its own frame. The second keeps its setting, and a guide or a
    // destroyed view has nothing to switch off.
    if (View* view = item_.view())
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Copied by value, so the constraint doesn't depend on the caller's anchor, which may be a
    // temporary.
    std::optional<LayoutAnchor> second;
    if (other)
        second = *other;
    // Must be owned by a `shared_ptr`, because activating it calls `shared_from_this`.
    return std::make_shared<LayoutConstraint>(*this, relation, second, multiplier, constant);
}

std::shared_ptr<LayoutConstraint>
LayoutXAxisAnchor::constraintEqualTo(const LayoutXAxisAnchor& other, double constant) const {
    return make(LayoutRelation::Equal, &other, 1, constant);
}
std::shared_ptr<LayoutConstraint>
LayoutXAxisAnchor::constraintGreaterThanOrEqualTo(const LayoutXAxisAnchor& other,
                                                  double constant) const {
    return make(LayoutRelation::GreaterThanOrEqual, &other, 1, constant);
}
// A negative constant insets from a far edge: with the other anchor at 320 and -16, this one stays
// at or below 304.
std::shared_ptr<LayoutConstraint>
LayoutXAxisAnchor::constraintLessThanOrEqualTo(const LayoutXAxisAnchor& other,
                                               double constant) const {
    return make(LayoutRelation::LessThanOrEqual, &other, 1, constant);
}

std::shared_ptr<LayoutConstraint>
LayoutYAxisAnchor::constraintEqualTo(const LayoutYAxisAnchor& other, double constant) const {
    return make(LayoutRelation::Equal, &other, 1, constant);
}
std::shared_ptr<LayoutConstraint>
LayoutYAxisAnchor::constraintGreaterThanOrEqualTo(const LayoutYAxisAnchor& other,
                                                  double constant) const {
    return make(LayoutRelation::GreaterThanOrEqual, &other, 1, constant);
}
std::shared_ptr<LayoutConstraint>
LayoutYAxisAnchor::constraintLessThanOrEqualTo(const LayoutYAxisAnchor& other,
                                               double constant) const {
    return make(LayoutRelation::LessThanOrEqual, &other, 1, constant);
}

std::shared_ptr<LayoutConstraint>
LayoutDimension::constraintEqualToConstant(double constant) const {
    // With no second anchor the engine compares with the constant alone, so the multiplier of 0 is
    // not read.
    return make(LayoutRelation::Equal, nullptr, 0, constant);
}
std::shared_ptr<LayoutConstraint>
LayoutDimension::constraintGreaterThanOrEqualToConstant(double constant) const {
    return make(LayoutRelation::GreaterThanOrEqual, nullptr, 0, constant);
}
std::shared_ptr<LayoutConstraint>
LayoutDimension::constraintLessThanOrEqualToConstant(double constant) const {
    return make(LayoutRelation::LessThanOrEqual, nullptr, 0, constant);
}
// The multiplier applies before the constant: another width of 300 with 0.5 and 10 gives 160.
std::shared_ptr<LayoutConstraint> LayoutDimension::constraintEqualTo(const LayoutDimension& other,
                                                                     double multiplier,
                                                                     double constant) const {
    return make(LayoutRelation::Equal, &other, multiplier, constant);
}
std::shared_ptr<LayoutConstraint>
LayoutDimension::constraintGreaterThanOrEqualTo(const LayoutDimension& other, double multiplier,
                                                double constant) const {
    return make(LayoutRelation::GreaterThanOrEqual, &other, multiplier, constant);
}
std::shared_ptr<LayoutConstraint>
LayoutDimension::constraintLessThanOrEqualTo(const LayoutDimension& other, double multiplier,
                                             double constant) const {
    return make(LayoutRelation::LessThanOrEqual, &other, multiplier, constant);
}

} // namespace ui
