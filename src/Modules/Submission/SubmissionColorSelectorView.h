// The row of round note-colour swatches under the composer's send-to line: the program's
// note colours (an empty list counts as none, leaving the seven defaults), the chosen one
// marked, each new choice told to the delegate. The row is centred when it fits and scrolls
// when it does not.
#pragma once

#include "Modules/Submission/SubmissionColorSelectorCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace ferrolin {

class SubmissionColorSelectorView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static QStringList defaultColors();
        static constexpr double cellWidth = 40;
        static constexpr double cellHeight = 39.5;
        static constexpr double cellSpacing = 6;
        static constexpr double defaultWidthInset = 10;
        static constexpr double defaultHeightInset = 12;
    };

    SubmissionColorSelectorView();

    const QStringList& colors() const { return colors_; }
    /// Replaces the swatches; an empty list leaves the defaults, so a choice always has a
    /// colour behind it.
    void setColors(const QStringList& colors);
    const std::optional<ui::IndexPath>& selectedIndexPath() const { return selectedIndexPath_; }
    /// Moves the mark (collapsing the old one and growing the new one); a position outside the
    /// list marks nothing.
    void setSelectedIndexPath(const std::optional<ui::IndexPath>& indexPath);
    /// The colour at `indexPath`, none outside the list.
    std::optional<QString> colorAt(const ui::IndexPath& indexPath) const;

    /// The member chose another swatch.
    std::function<void(const QString& color, const ui::IndexPath& indexPath)> didSelectColor;
    /// The swatch the member taps (as the collection reports a selection).
    void selectItem(int item);

    /// Left and right inset of the row at `width`: centred when it fits, else 10.
    double horizontalInset(double width) const;
    /// The swatches in display order.
    const std::vector<SubmissionColorSelectorCell*>& swatches() const { return swatches_; }
    /// Whether the swatch at `item` shows its mark.
    bool isMarked(int item) const;

    void layoutSubviews() override;

private:
    void rebuild();
    SubmissionColorSelectorCell* swatchAt(const std::optional<ui::IndexPath>& indexPath) const;

    ui::ScrollView* scrollView_;
    QStringList colors_;
    std::optional<ui::IndexPath> selectedIndexPath_;
    std::vector<SubmissionColorSelectorCell*> swatches_;
};

} // namespace ferrolin
