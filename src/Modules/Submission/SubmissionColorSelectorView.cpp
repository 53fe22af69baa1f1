/*
 * Keeps the colour strings, one swatch for each string in the same order, and the chosen position
 * in step. A tap checks the position, moves the mark and then runs the callback, while setting the
 * position from code moves the mark silently. New colours replace all the swatches but keep the
 * chosen position, whatever colour now stands there. Layout then places the swatches by hand
 * inside the scroll view.
 */
#include "Modules/Submission/SubmissionColorSelectorView.h"

#include "Extensions/ColorPalette.h"
#include "platform/ui/GestureRecognizer.h"

namespace ferrolin {

QStringList SubmissionColorSelectorView::Constants::defaultColors() {
    return {u"0xba5858"_qs, u"0xc5be7b"_qs, u"0x646692"_qs, u"0x655163"_qs,
            u"0xc29b72"_qs, u"0x4a93c6"_qs, u"0x494949"_qs};
}

SubmissionColorSelectorView::SubmissionColorSelectorView()
    : scrollView_(new ui::ScrollView()), colors_(Constants::defaultColors()) {
    addSubview(scrollView_);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    rebuild();
}

void SubmissionColorSelectorView::setColors(const QStringList& colors) {
    // The defaults are filled in before the comparison, so handing over an empty list twice does
    // not rebuild.
    const QStringList shown = colors.isEmpty() ? Constants::defaultColors() : colors;
    // The composer hands the colours over on every refresh: the same ones keep their swatches
    // (and a mark that is still growing).
    if (shown == colors_)
        return;
    colors_ = shown;
    rebuild();
}

std::optional<QString> SubmissionColorSelectorView::colorAt(const ui::IndexPath& indexPath) const {
    if (indexPath.section != 0 || indexPath.item < 0 || indexPath.item >= colors_.size())
        return std::nullopt;
    return colors_.at(indexPath.item);
}

SubmissionColorSelectorCell*
SubmissionColorSelectorView::swatchAt(const std::optional<ui::IndexPath>& indexPath) const {
    if (!indexPath || !colorAt(*indexPath) || indexPath->item >= int(swatches_.size()))
        return nullptr;
    return swatches_[size_t(indexPath->item)];
}

void SubmissionColorSelectorView::setSelectedIndexPath(
    const std::optional<ui::IndexPath>& indexPath) {
    // The position is stored even when it lies outside the list, so a longer list set later can
    // still mark it.
    const std::optional<ui::IndexPath> previous = std::exchange(selectedIndexPath_, indexPath);
    if (previous == indexPath)
        return;
    if (SubmissionColorSelectorCell* old = swatchAt(previous))
        old->hideSelection(true);
    if (SubmissionColorSelectorCell* chosen = swatchAt(indexPath))
        chosen->showSelection(true);
}

void SubmissionColorSelectorView::selectItem(int item) {
    const ui::IndexPath tapped = ui::IndexPath::forItem(item, 0);
    // Tapping the chosen swatch again neither clears the choice nor runs the callback.
    if (selectedIndexPath_ == tapped)
        return;
    const std::optional<QString> color = colorAt(tapped);
    if (!color)
        return;
    // The mark moves first, so a callback that reads the selection finds the new one.
    setSelectedIndexPath(tapped);
    if (didSelectColor)
        didSelectColor(*color, tapped);
}

bool SubmissionColorSelectorView::isMarked(int item) const {
    // Follows the wanted state, so a swatch that is still collapsing already counts as unmarked.
    return item >= 0 && item < int(swatches_.size()) && swatches_[size_t(item)]->isSelectionShown();
}

double SubmissionColorSelectorView::horizontalInset(double width) const {
    const qsizetype count = colors_.size();
    const double row = count * Constants::cellWidth +
                       double(std::max<qsizetype>(count - 1, 0)) * Constants::cellSpacing +
                       2 * Constants::defaultWidthInset;
    return row < width ? (width - row) / 2 : Constants::defaultWidthInset;
}

void SubmissionColorSelectorView::rebuild() {
    for (SubmissionColorSelectorCell* swatch : swatches_)
        delete swatch;
    swatches_.clear();
    for (int item = 0; item < colors_.size(); ++item) {
        auto* swatch = new SubmissionColorSelectorCell();
        swatch->setSwatchColor(ColorPalette::fromHex(colors_.at(item)));
        // The position can be fixed in the handler because a change of colours makes new swatches
        // with new handlers.
        swatch->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            [this, item](ui::GestureRecognizer&) { selectItem(item); }));
        scrollView_->addSubview(swatch);
        swatches_.push_back(swatch);
    }
    // New swatches show the kept choice at once.
    if (SubmissionColorSelectorCell* chosen = swatchAt(selectedIndexPath_))
        chosen->showSelection(false);
    // New swatches have an empty frame until the next layout.
    setNeedsLayout();
}

void SubmissionColorSelectorView::layoutSubviews() {
    scrollView_->setFrame(bounds());
    double x = horizontalInset(bounds().width());
    for (ui::View* swatch : swatches_) {
        swatch->setFrame(
            QRectF(x, Constants::defaultHeightInset, Constants::cellWidth, Constants::cellHeight));
        x += Constants::cellWidth + Constants::cellSpacing;
    }
    // The loop leaves x one gap past the last swatch, so that gap comes off again. Seven swatches
    // at width 320 start at 10 and leave x at 332, giving a content width of 332 - 6 + 10 = 336,
    // which scrolls.
    scrollView_->setContentSize(
        QSizeF(x - Constants::cellSpacing + horizontalInset(bounds().width()), bounds().height()));
}

} // namespace ferrolin
