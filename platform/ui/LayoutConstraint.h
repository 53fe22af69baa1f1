// A layout constraint: first = second × multiplier + constant (or first = constant), with a
// relation (=, <=, >=) and a priority from 1 to 1000 (1000 is required).
//
// Active constraints are solved together for each view tree at its layout pass. Activating,
// deactivating or changing the constant or priority of an active constraint marks its tree
// for solving again. A constraint refers to its views weakly: it becomes inactive when one
// of them is destroyed, and a constraint whose view is gone cannot be activated.
#pragma once

#include "platform/ui/LayoutAnchor.h"

#include <QString>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

namespace LayoutPriority {
inline constexpr float required = 1000;
inline constexpr float defaultHigh = 750;
inline constexpr float defaultLow = 250;
inline constexpr float fittingSizeLevel = 50;
} // namespace LayoutPriority

class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    LayoutConstraint(LayoutAnchor first, LayoutRelation relation,
                     std::optional<LayoutAnchor> second, double multiplier, double constant);
    ~LayoutConstraint();
    LayoutConstraint(const LayoutConstraint&) = delete;
    LayoutConstraint& operator=(const LayoutConstraint&) = delete;

    using ActiveList = std::list<std::shared_ptr<LayoutConstraint>>;

    static void activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    static void deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    /// Every active constraint (all trees), in activation order.
    static const ActiveList& activeConstraints();
    /// The active constraints whose items are all `root` or inside it, in activation order;
    /// found through the views of its subtree, not the whole active set.
    static std::vector<const LayoutConstraint*> constraintsWithin(const View* root);
    /// How many entries of the active set activating and deactivating constraints have looked
    /// at since the start: each looks at its own only, however many are active (for tests of
    /// that cost).
    static quint64 bookkeepingVisits();

    const LayoutAnchor& firstAnchor() const { return first_; }
    const std::optional<LayoutAnchor>& secondAnchor() const { return second_; }
    LayoutRelation relation() const { return relation_; }
    double multiplier() const { return multiplier_; }

    bool isActive() const { return active_; }
    void setActive(bool active);
    double constant() const { return constant_; }
    void setConstant(double constant);
    float priority() const { return priority_; }
    /// Values outside 1..1000 are clamped to it.
    void setPriority(float priority);
    /// A copy-and-return form for building: `c->withPriority(250)`.
    std::shared_ptr<LayoutConstraint> withPriority(float priority);
    const QString& identifier() const { return identifier_; }
    void setIdentifier(const QString& identifier) { identifier_ = identifier; }

    /// Whether both items still exist.
    bool itemsAlive() const;
    /// Deactivates every active constraint that refers to `view` or its guides (a view
    /// calls this as it is destroyed).
    static void removeConstraintsOf(const View* view);

private:
    void markTreesDirty() const;
    /// Takes an active constraint out of the active set.
    void leaveActiveSet();

    LayoutAnchor first_;
    LayoutRelation relation_;
    std::optional<LayoutAnchor> second_;
    double multiplier_;
    double constant_;
    float priority_ = 1000;
    bool active_ = false;
    QString identifier_;
    /// While active: the entry in the active set, and the views whose removal deactivates it
    /// (its items' owning views when it was activated).
    ActiveList::iterator position_;
    const View* indexedUnder_[2] = {nullptr, nullptr};
    /// When it was activated last: later activations have higher numbers.
    quint64 activation_ = 0;
};

} // namespace ui
