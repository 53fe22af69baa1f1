// Anchors: the edges, centres, sizes and baselines of views and layout guides, from which
// layout constraints are made, for example
//   label->topAnchor().constraint(equalTo(card->topAnchor(), 16))
//   image->heightAnchor().constraint(equalToConstant(120))
//   pill->widthAnchor().constraint(equalTo(row->widthAnchor(), 0.5))
// The constraint is made inactive; activate it with `setActive(true)` or
// `LayoutConstraint::activate`. Making a constraint whose first item is a view turns off
// that view's `translatesAutoresizingMaskIntoConstraints`, so the constraints place it.
#pragma once

#include <QPointer>
#include <memory>

namespace ui {

class LayoutConstraint;
class LayoutGuide;
class View;

enum class LayoutAttribute {
    Left,
    Right,
    Leading,
    Trailing,
    Top,
    Bottom,
    CenterX,
    CenterY,
    Width,
    Height,
    FirstBaseline
};

enum class LayoutRelation { LessThanOrEqual, Equal, GreaterThanOrEqual };

/// A view or a layout guide; anchors and constraints refer to items weakly.
class LayoutItem {
public:
    LayoutItem() = default;
    LayoutItem(View* view);
    LayoutItem(LayoutGuide* guide);
    View* view() const;
    LayoutGuide* guide() const;
    /// The view the item lays out in: the view itself, or the guide's owning view.
    View* owningView() const;
    bool isNull() const;
    bool operator==(const LayoutItem& other) const;

private:
    QPointer<View> view_;
    QPointer<LayoutGuide> guide_;
};

class LayoutAnchor {
public:
    LayoutAnchor(LayoutItem item, LayoutAttribute attribute)
        : item_(std::move(item)), attribute_(attribute) {}
    const LayoutItem& item() const { return item_; }
    LayoutAttribute attribute() const { return attribute_; }

protected:
    std::shared_ptr<LayoutConstraint> make(LayoutRelation relation, const LayoutAnchor* other,
                                           double multiplier, double constant) const;

private:
    LayoutItem item_;
    LayoutAttribute attribute_;
};

/// A horizontal position (left, right, leading, trailing, centre X).
class LayoutXAxisAnchor : public LayoutAnchor {
public:
    using LayoutAnchor::LayoutAnchor;
    std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutXAxisAnchor& other,
                                                        double constant = 0) const;
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualTo(const LayoutXAxisAnchor& other,
                                                                     double constant = 0) const;
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualTo(const LayoutXAxisAnchor& other,
                                                                  double constant = 0) const;
};

/// A vertical position (top, bottom, centre Y, first baseline).
class LayoutYAxisAnchor : public LayoutAnchor {
public:
    using LayoutAnchor::LayoutAnchor;
    std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutYAxisAnchor& other,
                                                        double constant = 0) const;
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualTo(const LayoutYAxisAnchor& other,
                                                                     double constant = 0) const;
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualTo(const LayoutYAxisAnchor& other,
                                                                  double constant = 0) const;
};

/// A width or height.
class LayoutDimension : public LayoutAnchor {
public:
    using LayoutAnchor::LayoutAnchor;
    std::shared_ptr<LayoutConstraint> constraintEqualToConstant(double constant) const;
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualToConstant(double constant) const;
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualToConstant(double constant) const;
    /// this = other × multiplier + constant
    std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutDimension& other,
                                                        double multiplier = 1,
                                                        double constant = 0) const;
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualTo(const LayoutDimension& other,
                                                                     double multiplier = 1,
                                                                     double constant = 0) const;
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualTo(const LayoutDimension& other,
                                                                  double multiplier = 1,
                                                                  double constant = 0) const;
};

} // namespace ui
