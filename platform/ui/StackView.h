// Lays out its arranged subviews in a row or a column with constraints it makes itself:
// each follows the previous one at `spacing`, the first and last touch the stack's edges,
// and across the axis they fill, or line up at the start, centre or end. Hidden arranged
// views drop out of the row (their space and spacing collapse) and come back when shown.
#pragma once

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

#include <optional>
#include <unordered_set>
#include <utility>

namespace ui {

class StackView : public View {
    Q_OBJECT
public:
    enum class Distribution { Fill, FillEqually };
    enum class Alignment { Fill, Leading, Center, Trailing }; ///< Top/Bottom for rows

    explicit StackView(const std::vector<View*>& arrangedSubviews = {});
    ~StackView() override;

    const std::vector<View*>& arrangedSubviews() const { return arranged_; }
    void addArrangedSubview(View* view);
    void insertArrangedSubview(View* view, int index);
    /// Appends `views` in order, making the stack's constraints once for all of them (adding
    /// them one by one makes them anew for each: a list of n views would cost n times n).
    void addArrangedSubviews(const std::vector<View*>& views);
    /// Inserts `views` in order from `index` on (counted once the given views that were
    /// arranged already are taken out), making the constraints once.
    void insertArrangedSubviews(const std::vector<View*>& views, int index);
    /// Takes the view out of the arrangement; it stays a subview.
    void removeArrangedSubview(View* view);

    LayoutAxis axis() const { return axis_; }
    void setAxis(LayoutAxis axis);
    Distribution distribution() const { return distribution_; }
    void setDistribution(Distribution distribution);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    double spacing() const { return spacing_; }
    void setSpacing(double spacing);

    /// For a list as long as its content (nothing outside sets the stack's length): each shown
    /// arranged view keeps the length its content needs along the axis, at the stack's extent
    /// across it, pinned by the stack and measured again as the stack lays out. Left open,
    /// each view's length stands in the places of all the views after it, which costs the
    /// layout the square of the list's length. A view whose length cannot be told without its
    /// neighbours (across a row, one with no intrinsic width) stays open.
    void setPinsNaturalLengths(bool pins);
    bool pinsNaturalLengths() const { return pinsNaturalLengths_; }

    /// How many times the stack has made its constraints, for tests of what filling it costs.
    int rebuildCount() const { return rebuildCount_; }

    /// None while the stack shows views (they give its size); no room at all while it shows
    /// none, as when each is hidden.
    QSizeF intrinsicContentSize() const override;

protected:
    void subviewHiddenChanged(View* subview) override;
    void layoutSubviews() override;

private:
    void rebuild();
    /// The length `view` needs along the axis when it is `extent` across it (not above 0: as
    /// much as it likes), leaving out the length `pinned` to it; none when that cannot be told.
    std::optional<double> naturalLength(View* view, double extent,
                                        const LayoutConstraint* pinned = nullptr) const;
    double crossExtent() const;

    std::vector<View*> arranged_;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    /// The views the constraints place.
    std::unordered_set<const View*> laidOut_;
    /// The lengths pinned, with their views.
    std::vector<std::pair<View*, std::shared_ptr<LayoutConstraint>>> pins_;
    bool pinsNaturalLengths_ = false;
    LayoutAxis axis_ = LayoutAxis::Horizontal;
    Distribution distribution_ = Distribution::Fill;
    Alignment alignment_ = Alignment::Fill;
    double spacing_ = 0;
    int rebuildCount_ = 0;
};

} // namespace ui
