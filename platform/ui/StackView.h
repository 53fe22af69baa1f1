// Lays out its arranged subviews in a row or a column with constraints it makes itself:
// each follows the previous one at `spacing`, the first and last touch the stack's edges,
// and across the axis they fill, or line up at the start, centre or end. Hidden arranged
// views drop out of the row (their space and spacing collapse) and come back when shown.
#pragma once

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

namespace ui {

class StackView : public View {
    Q_OBJECT
public:
    enum class Distribution { Fill, FillEqually };
    enum class Alignment { Fill, Leading, Center, Trailing }; ///< Top/Bottom for rows

    explicit StackView(const std::vector<View*>& arrangedSubviews = {});
    ~StackView() override;

    const std::vector<View*>& arrangedSubviews() const { return m_arranged; }
    void addArrangedSubview(View* view);
    void insertArrangedSubview(View* view, int index);
    /// Takes the view out of the arrangement; it stays a subview.
    void removeArrangedSubview(View* view);

    LayoutAxis axis() const { return m_axis; }
    void setAxis(LayoutAxis axis);
    Distribution distribution() const { return m_distribution; }
    void setDistribution(Distribution distribution);
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment);
    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);

protected:
    void subviewHiddenChanged(View* subview) override;

private:
    void rebuild();

    std::vector<View*> m_arranged;
    std::vector<std::shared_ptr<LayoutConstraint>> m_constraints;
    LayoutAxis m_axis = LayoutAxis::Horizontal;
    Distribution m_distribution = Distribution::Fill;
    Alignment m_alignment = Alignment::Fill;
    double m_spacing = 0;
};

} // namespace ui
