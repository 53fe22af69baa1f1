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
    colors_ = colors.isEmpty() ? Constants::defaultColors() : colors;
    rebuild();
}

std::optional<QString> SubmissionColorSelectorView::colorAt(const ui::IndexPath& indexPath) const {
    if (indexPath.section != 0 || indexPath.item < 0 || indexPath.item >= colors_.size())
        return std::nullopt;
    return colors_.at(indexPath.item);
}

void SubmissionColorSelectorView::setSelectedIndexPath(
    const std::optional<ui::IndexPath>& indexPath) {
    selectedIndexPath_ = indexPath;
    showMarks();
}

void SubmissionColorSelectorView::selectItem(int item) {
    const ui::IndexPath tapped = ui::IndexPath::forItem(item, 0);
    if (selectedIndexPath_ == tapped)
        return;
    const std::optional<QString> color = colorAt(tapped);
    if (!color)
        return;
    setSelectedIndexPath(tapped);
    if (didSelectColor)
        didSelectColor(*color, tapped);
}

bool SubmissionColorSelectorView::isMarked(int item) const {
    return item >= 0 && item < int(marks_.size()) && !marks_[item]->isHidden();
}

double SubmissionColorSelectorView::horizontalInset(double width) const {
    const qsizetype count = colors_.size();
    const double row = count * Constants::cellWidth +
                       double(std::max<qsizetype>(count - 1, 0)) * Constants::cellSpacing +
                       2 * Constants::defaultWidthInset;
    return row < width ? (width - row) / 2 : Constants::defaultWidthInset;
}

void SubmissionColorSelectorView::rebuild() {
    for (ui::View* swatch : swatches_)
        delete swatch;
    swatches_.clear();
    marks_.clear();
    for (int item = 0; item < colors_.size(); ++item) {
        auto* swatch = new ui::View();
        swatch->setBackgroundColor(ColorPalette::fromHex(colors_.at(item)));
        swatch->setCornerRadius(Constants::cellWidth / 2);
        auto* mark = new ui::View(QRectF(5, 4.75, 30, 30));
        mark->setCornerRadius(15);
        mark->setBackgroundColor(ui::Color::white(1, 0.45));
        mark->setHidden(true);
        swatch->addSubview(mark);
        swatch->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            [this, item](ui::GestureRecognizer&) { selectItem(item); }));
        scrollView_->addSubview(swatch);
        swatches_.push_back(swatch);
        marks_.push_back(mark);
    }
    showMarks();
    setNeedsLayout();
}

void SubmissionColorSelectorView::showMarks() {
    for (int item = 0; item < int(marks_.size()); ++item)
        marks_[item]->setHidden(!selectedIndexPath_ || selectedIndexPath_->section != 0 ||
                                selectedIndexPath_->item != item);
}

void SubmissionColorSelectorView::layoutSubviews() {
    scrollView_->setFrame(bounds());
    double x = horizontalInset(bounds().width()) + Constants::defaultWidthInset;
    if (horizontalInset(bounds().width()) == Constants::defaultWidthInset)
        x = Constants::defaultWidthInset;
    for (ui::View* swatch : swatches_) {
        swatch->setFrame(
            QRectF(x, Constants::defaultHeightInset, Constants::cellWidth, Constants::cellHeight));
        x += Constants::cellWidth + Constants::cellSpacing;
    }
    scrollView_->setContentSize(
        QSizeF(x - Constants::cellSpacing + Constants::defaultWidthInset, bounds().height()));
}

} // namespace ferrolin
