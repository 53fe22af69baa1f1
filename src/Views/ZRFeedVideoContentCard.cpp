/*
 * Provides what video cards share: two wrapping labels, a dismiss button made on first use and the
 * handler that reports a dismissal. The labels are inset at the sides and chained to each other,
 * but a subclass has to position the title and close the layout below the description. The handler
 * passes the item and the button to the card actions, and acts for welcome videos alone.
 */
#include "Views/ZRFeedVideoContentCard.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/V302.h"
#include "Models/ZRFeedVideoItem.h"
#include "Views/CardActionsController.h"
#include "Views/ZRButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ZRFeedVideoContentCard::ZRFeedVideoContentCard(Style style, const QString& reuseIdentifier)
    : FeedCard(style, reuseIdentifier), titleLabel_(new ui::Label()),
      descriptionLabel_(new ui::Label()) {
    titleLabel_->setTextColor(ui::Color::black());
    titleLabel_->setFont(ui::Font::boldSystem(15));
    titleLabel_->setNumberOfLines(0);
    descriptionLabel_->setTextColor(ui::Color::black());
    descriptionLabel_->setFont(ui::Font::system(13));
    descriptionLabel_->setNumberOfLines(0);
    setSelectionStyle(SelectionStyle::None);
    ui::View* content = contentView();
    content->addSubview(titleLabel_);
    content->addSubview(descriptionLabel_);
    const double side = Constants::sideInset;
    ui::LayoutConstraint::activate({
        titleLabel_->leftAnchor().constraintEqualTo(content->leftAnchor(), side),
        titleLabel_->rightAnchor().constraintEqualTo(content->rightAnchor(), -side),
        titleLabel_->heightAnchor().constraintGreaterThanOrEqualToConstant(
            Constants::minimumLabelHeight),
        descriptionLabel_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(),
                                                         Constants::descriptionSpacing),
        descriptionLabel_->leftAnchor().constraintEqualTo(content->leftAnchor(), side),
        descriptionLabel_->rightAnchor().constraintEqualTo(content->rightAnchor(), -side),
        descriptionLabel_->heightAnchor().constraintGreaterThanOrEqualToConstant(
            Constants::minimumLabelHeight),
    });
}

// Built on the first call and returned again afterwards. The button starts hidden and is added to
// no view here, so the parent set below is what gets it deleted with the card; its size
// constraints involve no other view and need no superview.
ZRButton* ZRFeedVideoContentCard::dismissButton() {
    if (!dismissButton_) {
        auto* button = new ZRButton();
        // Not in the view tree: the card owns it.
        button->setParent(this);
        button->hide();
        button->addAction(ui::ControlEvent::TouchUpInside, [this] { dismissButtonPressed(); });
        button->setTitle(V302::dismiss().toUpper());
        button->setBorderColor(ColorPalette::borderGray);
        button->setBorderWidth(1);
        button->setCornerRadius(1);
        button->setClipsToBounds(true);
        button->setTitleColor(ColorPalette::defaultButtonTitle);
        button->titleLabel()->setFont(ui::Font::system(13));
        ui::LayoutConstraint::activate({
            button->widthAnchor().constraintEqualToConstant(Constants::dismissWidth),
            button->heightAnchor().constraintEqualToConstant(Constants::dismissHeight),
        });
        button->loader()->setStyle(ui::ActivityIndicatorView::Style::Gray);
        dismissButton_ = button;
    }
    return dismissButton_;
}

// Neither deletes the previous button nor gives the new one a parent, so ownership stays as it
// was. After a null, the next dismissButton call builds a fresh one.
void ZRFeedVideoContentCard::setDismissButton(ZRButton* button) {
    dismissButton_ = button;
}

void ZRFeedVideoContentCard::dismissButtonPressed() {
    // A missing item casts to null and ends here like any other kind. Past the checks,
    // dismissButton creates the button if need be, so there is always one to pass on.
    const auto* video = dynamic_cast<const ZRFeedVideoItem*>(item().get());
    if (!video || video->type != ZRFeedItemType::welcome_video || !cardActionsController())
        return;
    cardActionsController()->welcomeVideoDismissTapped(item(), *dismissButton());
}

} // namespace ferrolin
