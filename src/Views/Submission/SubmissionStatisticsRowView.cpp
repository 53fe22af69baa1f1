#include "Views/Submission/SubmissionStatisticsRowView.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

SubmissionStatisticsRowView::SubmissionStatisticsRowView()
    : numberLabel_(new ui::Label()), descriptionLabel_(new ui::Label()) {
    numberLabel_->setFont(ui::Font::system(14, ui::Font::Weight::Bold));
    numberLabel_->setTextColor(ui::Color::whiteColor());
    numberLabel_->setContentHuggingPriority(750, ui::LayoutAxis::Horizontal);
    numberLabel_->setContentCompressionResistancePriority(1000, ui::LayoutAxis::Horizontal);
    descriptionLabel_->setFont(ui::Font::system(14));
    descriptionLabel_->setTextColor(ui::Color::whiteColor().withAlpha(0.8));
    descriptionLabel_->setNumberOfLines(1);
    addSubview(numberLabel_);
    addSubview(descriptionLabel_);
    ui::LayoutConstraint::activate({
        numberLabel_->leftAnchor().constraintEqualTo(leftAnchor()),
        numberLabel_->topAnchor().constraintEqualTo(topAnchor(), 2),
        numberLabel_->bottomAnchor().constraintEqualTo(bottomAnchor(), -2),
        descriptionLabel_->leftAnchor().constraintEqualTo(numberLabel_->rightAnchor(), 6),
        descriptionLabel_->rightAnchor().constraintLessThanOrEqualTo(rightAnchor()),
        descriptionLabel_->firstBaselineAnchor().constraintEqualTo(
            numberLabel_->firstBaselineAnchor()),
    });
}

} // namespace ferrolin
