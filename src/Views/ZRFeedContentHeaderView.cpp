/*
 * Builds the head of a feed entry: an avatar with a description, an attribution and a date stacked
 * to its right. The constructor fixes fonts and layout but sets no picture and no texts. The
 * attribution line can be filled from a list of names.
 */
#include "Views/ZRFeedContentHeaderView.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ZRFeedContentHeaderView::ZRFeedContentHeaderView()
    : avatarImageView_(new ui::ImageView()), sourceDescriptionLabel_(new ui::Label()),
      attributionLabel_(new ui::Label()), dateLabel_(new ui::Label()) {
    // Filling the square can make a picture overflow it; clipping cuts that off and also rounds
    // the corners.
    avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatarImageView_->setCornerRadius(Constants::avatarCornerRadius);
    avatarImageView_->setClipsToBounds(true);
    sourceDescriptionLabel_->setFont(ui::Font::system(14, ui::Font::Weight::Semibold));
    attributionLabel_->setFont(ui::Font::system(13));
    dateLabel_->setFont(ui::Font::system(12));
    dateLabel_->setTextColor(Constants::attributionColor);
    // The parts become subviews before the constraints below tie them to the header, and their
    // autoresizing masks are kept from adding constraints that would clash. The two limits on the
    // header's bottom make it at least as tall as both the avatar and the three lines: a 40-point
    // avatar beside 48 points of text needs 48. The labels' right edges are only limited, so short
    // texts stay at their own width.
    for (ui::View* part : std::initializer_list<ui::View*>{
             avatarImageView_, sourceDescriptionLabel_, attributionLabel_, dateLabel_}) {
        part->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(part);
    }
    // The avatar on the left; the three lines stacked beside it, as tall as their texts.
    ui::LayoutConstraint::activate({
        avatarImageView_->leftAnchor().constraintEqualTo(leftAnchor()),
        avatarImageView_->topAnchor().constraintEqualTo(topAnchor()),
        avatarImageView_->widthAnchor().constraintEqualToConstant(Constants::avatarSide),
        avatarImageView_->heightAnchor().constraintEqualToConstant(Constants::avatarSide),
        bottomAnchor().constraintGreaterThanOrEqualTo(avatarImageView_->bottomAnchor()),
        sourceDescriptionLabel_->leftAnchor().constraintEqualTo(avatarImageView_->rightAnchor(),
                                                                Constants::spacing),
        sourceDescriptionLabel_->rightAnchor().constraintLessThanOrEqualTo(rightAnchor()),
        sourceDescriptionLabel_->topAnchor().constraintEqualTo(topAnchor()),
        attributionLabel_->leftAnchor().constraintEqualTo(sourceDescriptionLabel_->leftAnchor()),
        attributionLabel_->rightAnchor().constraintLessThanOrEqualTo(rightAnchor()),
        attributionLabel_->topAnchor().constraintEqualTo(sourceDescriptionLabel_->bottomAnchor()),
        dateLabel_->leftAnchor().constraintEqualTo(sourceDescriptionLabel_->leftAnchor()),
        dateLabel_->rightAnchor().constraintLessThanOrEqualTo(rightAnchor()),
        dateLabel_->topAnchor().constraintEqualTo(attributionLabel_->bottomAnchor()),
        bottomAnchor().constraintGreaterThanOrEqualTo(dateLabel_->bottomAnchor()),
    });
}

// Names are joined in the given order, so "Ann" and "Ben" show as "Ann, Ben"; an empty list leaves
// the line blank. The grey comes with the text, as the constructor gives this label a font but no
// colour.
void ZRFeedContentHeaderView::setAttributionFromNames(const QStringList& names) {
    ui::TextAttributes grey;
    grey.foregroundColor = Constants::attributionColor;
    attributionLabel_->setAttributedText(ui::AttributedString(names.join(u", "_qs), grey));
}

} // namespace ferrolin
