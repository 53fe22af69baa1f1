#include "Views/Profile/UserInformation/UserInformationFieldView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

UserInformationFieldView::UserInformationFieldView(const ui::Image& icon)
    : iconImageView_(new ui::ImageView()), label_(new ui::Label()) {
    iconImageView_->setImage(icon);
    label_->setFont(ui::Font::system(13));
    label_->setTextColor(ui::Color::whiteColor().withAlpha(0.9));
    // The whole text, however many lines it takes: the header grows and the screen scrolls.
    // The profile's texts are bounded where they are read, so this stays a short layout.
    label_->setNumberOfLines(0);
    addSubview(iconImageView_);
    addSubview(label_);
    // The icon's centre sits at fixed offsets from the row's top left corner, so the icons of
    // all rows line up in one column and each stays level with its text's first line.
    ui::LayoutConstraint::activate({
        iconImageView_->centerXAnchor().constraintEqualTo(leftAnchor(), Constants::iconCenterX),
        iconImageView_->centerYAnchor().constraintEqualTo(topAnchor(), Constants::iconCenterY),
        label_->leftAnchor().constraintEqualTo(iconImageView_->centerXAnchor(),
                                               Constants::labelGap),
        label_->rightAnchor().constraintLessThanOrEqualTo(rightAnchor(), -Constants::rightInset),
        label_->topAnchor().constraintEqualTo(topAnchor()),
        label_->bottomAnchor()
            .constraintEqualTo(bottomAnchor(), -Constants::bottomInset)
            ->withPriority(999),
    });
}

} // namespace ferrolin
