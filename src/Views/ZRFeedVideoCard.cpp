/*
 * Fills the picture, texts and buttons of a video item and turns taps into calls on the card
 * actions. Each new item goes through configureVideoItem, which stops the picture load of the last
 * item before starting another and rebuilds the button row. Taps on the picture or the texts go to
 * presentWebPage, while the buttons use the dismiss handler inherited from the base card. The base
 * also creates and insets the two labels; this class places them vertically.
 */
#include "Views/ZRFeedVideoCard.h"

#include "Extensions/ColorPalette.h"
#include "Models/ZRFeedVideoItem.h"
#include "Views/CardActionsController.h"
#include "Views/ImageViewLoad.h"
#include "Views/ZRActionButtonsView.h"
#include "Views/ZRLoginFlowButtonView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

// The loader is built from the image view pointer, so backgroundImageView_ must stay declared
// before backgroundLoad_ in the class: members are initialised in declaration order.
ZRFeedVideoCard::ZRFeedVideoCard(Style style, const QString& reuseIdentifier)
    : ZRFeedVideoContentCard(style, reuseIdentifier), backgroundImageView_(new ui::ImageView()),
      actionButtonsContainerView_(new ZRActionButtonsView()),
      backgroundLoad_(std::make_unique<ImageViewLoad>(backgroundImageView_)) {
    ui::View* content = contentView();
    backgroundImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    backgroundImageView_->setClipsToBounds(true);
    backgroundImageView_->setBackgroundColor(ColorPalette::imageBackgroundBlue);
    content->addSubview(backgroundImageView_);
    content->addSubview(actionButtonsContainerView_);
    auto* band = new ui::View();
    band->setBackgroundColor(ui::Color::rgb255(230, 228, 225));
    auto* line = new ui::View();
    line->setBackgroundColor(ColorPalette::feedSpacerBorder);
    content->addSubview(band);
    band->addSubview(line);
    for (ui::View* view :
         std::initializer_list<ui::View*>{backgroundImageView_, titleLabel(), descriptionLabel()}) {
        view->setUserInteractionEnabled(true);
        // One action under three views: the keyboard reaches it from the card's one stop.
        auto tap = std::make_shared<ui::TapGestureRecognizer>();
        // The target is given by name, so renaming presentWebPage means changing this string too;
        // the compiler will not notice a mismatch. Each view gets a recogniser of its own.
        tap->addTarget(this, "presentWebPage");
        view->addGestureRecognizer(tap);
    }
    ui::View* row = actionButtonsContainerView_;
    // The base card ties the description to the title but gives the title no top, which is
    // supplied here. From the picture to the band the chain is unbroken and so sets the card's
    // height: 250 + 20 + 15 + 15 + 15 = 315 points, plus the labels, the gap between them and the
    // button row. The hairline lies inside the band and adds nothing.
    ui::LayoutConstraint::activate({
        backgroundImageView_->topAnchor().constraintEqualTo(content->topAnchor()),
        backgroundImageView_->leftAnchor().constraintEqualTo(content->leftAnchor()),
        backgroundImageView_->rightAnchor().constraintEqualTo(content->rightAnchor()),
        backgroundImageView_->heightAnchor().constraintEqualToConstant(Constants::imageHeight),
        titleLabel()->topAnchor().constraintEqualTo(backgroundImageView_->bottomAnchor(),
                                                    Constants::titleSpacing),
        row->topAnchor().constraintEqualTo(descriptionLabel()->bottomAnchor(),
                                           Constants::rowSpacing),
        row->leftAnchor().constraintEqualTo(content->leftAnchor()),
        row->rightAnchor().constraintEqualTo(content->rightAnchor()),
        // A row without buttons is empty, not of a negative height.
        row->heightAnchor().constraintGreaterThanOrEqualToConstant(0),
        band->leftAnchor().constraintEqualTo(content->leftAnchor()),
        band->rightAnchor().constraintEqualTo(content->rightAnchor()),
        band->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
        band->heightAnchor().constraintEqualToConstant(Constants::bandHeight),
        band->topAnchor().constraintEqualTo(row->bottomAnchor(), Constants::rowSpacing),
        line->leftAnchor().constraintEqualTo(band->leftAnchor()),
        line->rightAnchor().constraintEqualTo(band->rightAnchor()),
        line->topAnchor().constraintEqualTo(band->topAnchor()),
        line->heightAnchor().constraintEqualToConstant(Constants::lineHeight),
    });
}

// Defined here, where ImageViewLoad is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
ZRFeedVideoCard::~ZRFeedVideoCard() = default;

void ZRFeedVideoCard::setItem(std::shared_ptr<ZRFeedItem> item) {
    FeedCard::setItem(item);
    // Shares ownership with the stored item. Another kind of item, or null, gives null, and
    // configureVideoItem then blanks the card instead of keeping the old content.
    videoItem_ = std::dynamic_pointer_cast<ZRFeedVideoItem>(item);
    configureVideoItem();
}

// Drops the load and the picture as soon as the card is put up for reuse, not just when the next
// item arrives. Cancelling comes before blanking, so the old load cannot fill the view again. The
// item itself is kept until setItem replaces it.
void ZRFeedVideoCard::prepareForReuse() {
    ZRFeedVideoContentCard::prepareForReuse();
    backgroundLoad_->cancel();
    backgroundImageView_->setImage(ui::Image());
}

void ZRFeedVideoCard::configureVideoItem() {
    // The picture of a previous item never stays or lands on this one.
    backgroundLoad_->cancel();
    backgroundImageView_->setImage(ui::Image());
    // The picture spans the card, which is never wider than the screen.
    if (videoItem_ && videoItem_->backgroundImageUrl)
        backgroundLoad_->load(videoItem_->backgroundImageUrl, {}, true,
                              QSizeF(ui::Screen::current().size.width(), Constants::imageHeight));
    titleLabel()->setText(videoItem_ ? videoItem_->title.toString() : QString());
    descriptionLabel()->setText(videoItem_ ? videoItem_->itemDescription.toString() : QString());
    std::vector<ZRLoginFlowButtonView*> buttons;
    if (videoItem_) {
        for (const ZRButtonModel& model : videoItem_->buttons) {
            auto* button = new ZRLoginFlowButtonView();
            // Whichever button is tapped, the handler passes the base card's own dismiss button to
            // the card actions, not the one under the finger.
            button->addAction(ui::ControlEvent::TouchUpInside, [this] { dismissButtonPressed(); });
            // The button gets its own copy of the model, so it does not depend on the item's list
            // staying in place.
            button->setModel(std::make_shared<const ZRButtonModel>(model));
            buttons.push_back(button);
        }
    }
    // Called with an empty list too: skipping the call would leave the row with the buttons of the
    // previous item.
    actionButtonsContainerView_->setButtons(std::move(buttons));
}

void ZRFeedVideoCard::presentWebPage() {
    // Both checks are needed: the taps stay connected while the card has no video item or no
    // controller, and then do nothing.
    if (videoItem_ && cardActionsController())
        cardActionsController()->contentCardTapped(videoItem_);
}

} // namespace ferrolin
