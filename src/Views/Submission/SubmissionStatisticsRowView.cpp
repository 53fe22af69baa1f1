/*
 * Places a count and its description by setting their frames directly. The count's size drives the
 * row: its height gives the row's height, its width the description's start.
 * intrinsicContentSize() and layoutSubviews() share verticalInset, so the reported height and the
 * frames must change together.
 */
#include "Views/Submission/SubmissionStatisticsRowView.h"

#include "platform/ui/Label.h"

#include <algorithm>

namespace ferrolin {

namespace {

/// Above and below the count.
constexpr double verticalInset = 2;
/// Between the count and the description.
constexpr double spacing = 6;

} // namespace

SubmissionStatisticsRowView::SubmissionStatisticsRowView()
    : numberLabel_(new ui::Label()), descriptionLabel_(new ui::Label()) {
    numberLabel_->setFont(ui::Font::system(14, ui::Font::Weight::Bold));
    numberLabel_->setTextColor(ui::Color::whiteColor());
    descriptionLabel_->setFont(ui::Font::system(14));
    descriptionLabel_->setTextColor(ui::Color::whiteColor().withAlpha(0.8));
    descriptionLabel_->setNumberOfLines(1);
    addSubview(numberLabel_);
    addSubview(descriptionLabel_);
}

QSizeF SubmissionStatisticsRowView::intrinsicContentSize() const {
    // A count 17 points high gives 17 + 2 * 2 = 21.
    return QSizeF(noIntrinsicMetric,
                  numberLabel_->intrinsicContentSize().height() + 2 * verticalInset);
}

QSizeF SubmissionStatisticsRowView::sizeThatFits(const QSizeF& size) const {
    return QSizeF(size.width(), intrinsicContentSize().height());
}

void SubmissionStatisticsRowView::layoutSubviews() {
    ui::View::layoutSubviews();
    // A row not given its place yet (or hidden below the panel's edge) shows nothing.
    if (bounds().isEmpty())
        return;
    const QSizeF number = numberLabel_->intrinsicContentSize();
    // The max keeps the height from going negative in a row lower than the two insets.
    numberLabel_->setFrame(QRectF(0, verticalInset, number.width(),
                                  std::max(0.0, bounds().height() - 2 * verticalInset)));
    const QSizeF description = descriptionLabel_->intrinsicContentSize();
    const double left = number.width() + spacing;
    // Beside a count 30 wide the description starts at 36: a row 100 wide leaves it at most 64,
    // and a row narrower than 36 gives it zero width instead of a negative one.
    descriptionLabel_->setFrame(
        QRectF(left, 0, std::clamp(bounds().width() - left, 0.0, description.width()),
               description.height()));
    // The frame above has its top at 0, so this shift is the final top: with baselines at 14 for
    // the count and 13 for the description, it is 2 + 14 - 13 = 3.
    descriptionLabel_->setFrame(descriptionLabel_->frame().translated(
        0, verticalInset + numberLabel_->firstBaselineOffset() -
               descriptionLabel_->firstBaselineOffset()));
}

} // namespace ferrolin
