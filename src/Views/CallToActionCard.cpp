/*
 * Shows a feed item that invites the member to follow a channel, with a header, a picture, two
 * texts and a follow button. Setting an item builds a view model, fills the views from it, gives
 * the button the item and starts watching the channel. Each change of that channel rebuilds the
 * model from the same item and fills the card again. Reuse ends the watch and the picture load,
 * which has to happen before the card takes another item. Taps on the button and on the card go to
 * the card actions controller, if there is one.
 */
#include "Views/CallToActionCard.h"

#include "Extensions/BoundToContext.h"
#include "Models/ChannelObject.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Views/CallToActionCardViewModel.h"
#include "Views/CardActionsController.h"
#include "Views/Carousel/CarouselCell.h"
#include "Views/FollowSingleChannelButton.h"
#include "Views/GradientView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {
namespace {

// Zero lines means no limit, as the description uses; the title is held to two.
ui::Label* callToActionLabel(int lines, double size) {
    auto* label = new ui::Label();
    label->setFont(ui::Font::system(size));
    label->setNumberOfLines(lines);
    label->setTextColor(ui::Color::black());
    label->setAdjustsFontSizeToFitWidth(true);
    return label;
}

} // namespace

CallToActionCard::CallToActionCard(Style style, const QString& reuseIdentifier)
    : FeedCard(style, reuseIdentifier), headerImageView_(new ui::ImageView()),
      headerTitleLabel_(new ui::Label()), containerView_(new ui::View()),
      spinner_(new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray)),
      mainImageView_(new ui::ImageView()), titleLabel_(callToActionLabel(2, 16)),
      descriptionLabel_(callToActionLabel(0, 14)), ctaButton_(new FollowSingleChannelButton()) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    headerImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    headerTitleLabel_->setNumberOfLines(1);
    headerTitleLabel_->setTextColor(ui::Color::black().withAlpha(0.6));
    headerTitleLabel_->setFont(ui::Font::system(11).condensed());
    containerView_->setBackgroundColor(ui::Color::whiteColor());
    containerView_->setClipsToBounds(true);
    containerView_->setCornerRadius(3);
    spinner_->setHidesWhenStopped(true);
    mainImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    mainImageView_->setClipsToBounds(true);

    ui::View* content = contentView();
    ui::View* container = containerView_;
    for (ui::View* view :
         std::initializer_list<ui::View*>{headerImageView_, headerTitleLabel_, containerView_})
        content->addSubview(view);
    // The order is the stacking order: the gradient lies over the picture and the spinner, and the
    // texts and button are added last. The gradient view is created here, by its first use in this
    // list.
    for (ui::View* view :
         std::initializer_list<ui::View*>{mainImageView_, spinner_, imageGradientView(),
                                          titleLabel_, descriptionLabel_, ctaButton_})
        container->addSubview(view);
    const double side = Constants::sideInset;
    const double spacing = 20;
    // The container's height is a constant, so a long description does not make the card taller.
    // The button is pinned to the bottom instead, and the description must end at least 5 points
    // above it. The gradient follows all four edges of the picture, which takes a set share of the
    // container's width from the left.
    ui::LayoutConstraint::activate({
        headerImageView_->leftAnchor().constraintEqualTo(content->leftAnchor(), side),
        headerImageView_->topAnchor().constraintEqualTo(content->topAnchor(), Constants::headerTop),
        // Without its picture the icon is empty, not of a negative height.
        headerImageView_->heightAnchor().constraintGreaterThanOrEqualToConstant(0),
        headerTitleLabel_->leftAnchor().constraintEqualTo(content->leftAnchor(), 32),
        headerTitleLabel_->rightAnchor().constraintEqualTo(content->rightAnchor(), -spacing),
        headerTitleLabel_->heightAnchor().constraintEqualToConstant(Constants::headerHeight),
        headerTitleLabel_->centerYAnchor().constraintEqualTo(headerImageView_->centerYAnchor()),
        container->leftAnchor().constraintEqualTo(content->leftAnchor(), side),
        container->rightAnchor().constraintEqualTo(content->rightAnchor(), -side),
        container->topAnchor().constraintEqualTo(headerTitleLabel_->bottomAnchor(), 10),
        container->heightAnchor().constraintEqualToConstant(Constants::containerHeight),
        container->bottomAnchor().constraintEqualTo(content->bottomAnchor(),
                                                    -Constants::containerBottom),
        mainImageView_->leftAnchor().constraintEqualTo(container->leftAnchor()),
        mainImageView_->topAnchor().constraintEqualTo(container->topAnchor()),
        mainImageView_->bottomAnchor().constraintEqualTo(container->bottomAnchor()),
        mainImageView_->widthAnchor().constraintEqualTo(container->widthAnchor(),
                                                        Constants::imageWidthShare),
        spinner_->widthAnchor().constraintEqualToConstant(40),
        spinner_->heightAnchor().constraintEqualToConstant(40),
        spinner_->centerXAnchor().constraintEqualTo(mainImageView_->centerXAnchor()),
        spinner_->centerYAnchor().constraintEqualTo(mainImageView_->centerYAnchor()),
        imageGradientView()->leftAnchor().constraintEqualTo(mainImageView_->leftAnchor()),
        imageGradientView()->rightAnchor().constraintEqualTo(mainImageView_->rightAnchor()),
        imageGradientView()->topAnchor().constraintEqualTo(mainImageView_->topAnchor()),
        imageGradientView()->bottomAnchor().constraintEqualTo(mainImageView_->bottomAnchor()),
        titleLabel_->leftAnchor().constraintEqualTo(mainImageView_->rightAnchor(), spacing),
        titleLabel_->rightAnchor().constraintEqualTo(container->rightAnchor(), -spacing),
        titleLabel_->topAnchor().constraintEqualTo(container->topAnchor(), spacing),
        descriptionLabel_->leftAnchor().constraintEqualTo(titleLabel_->leftAnchor()),
        descriptionLabel_->rightAnchor().constraintEqualTo(titleLabel_->rightAnchor()),
        descriptionLabel_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), 5),
        ctaButton_->leftAnchor().constraintEqualTo(titleLabel_->leftAnchor()),
        ctaButton_->rightAnchor().constraintEqualTo(titleLabel_->rightAnchor()),
        ctaButton_->heightAnchor().constraintEqualToConstant(Constants::buttonHeight),
        ctaButton_->bottomAnchor().constraintEqualTo(container->bottomAnchor(), -spacing),
        ctaButton_->topAnchor().constraintGreaterThanOrEqualTo(descriptionLabel_->bottomAnchor(),
                                                               5),
    });
    ctaButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { followButtonTap(); });
    // The recognizer sits on the container, so the header above it does not open the channel.
    containerView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { cardTapped(); }));
}

CallToActionCard::~CallToActionCard() = default;

// Created on first use and owned by the view hierarchy once the constructor has added it; later
// calls return the same view.
GradientView* CallToActionCard::imageGradientView() {
    if (!imageGradientView_) {
        imageGradientView_ = new GradientView();
        CarouselCell::shade(*imageGradientView_);
    }
    return imageGradientView_;
}

// The base class takes the item first, since a later card tap reads it back from there. An item of
// another type, or one that yields no view model, returns early and leaves the card's content and
// button as they were.
void CallToActionCard::setItem(std::shared_ptr<ZRFeedItem> item) {
    FeedCard::setItem(item);
    auto action = std::dynamic_pointer_cast<ZRFeedCallToActionItem>(item);
    if (!action)
        return;
    std::shared_ptr<CallToActionCardViewModel> model = CallToActionCardViewModel::make(*action);
    if (!model)
        return;
    // Kept before the picture load starts, so that reuse can cancel that load through it.
    viewModel_ = model;
    configure(*model);
    // Must follow the configure call, which gives the button its model; the button then titles
    // itself by the follow state.
    ctaButton_->setAction(action);
    observe(action);
}

void CallToActionCard::prepareForReuse() {
    FeedCard::prepareForReuse();
    // The channel of the previous item is no longer this card's.
    notificationToken_.reset();
    // Neither the previous item's picture nor its late load shows on the next item.
    if (viewModel_)
        viewModel_->cancelImageLoading();
    // The background is cleared as well, because a failed load or an animation leaves it white.
    // The spinner is stopped here too, without counting on a cancelled load to report back.
    mainImageView_->setImage(ui::Image());
    mainImageView_->setBackgroundColor(ui::Color::clear());
    spinner_->stopAnimating();
}

// Runs both for a new item and after a channel change, so each run also starts the picture load
// and the spinner again.
void CallToActionCard::configure(const CallToActionCardViewModel& viewModel) {
    headerImageView_->setImage(viewModel.headerImage);
    headerTitleLabel_->setText(viewModel.headerTitle);
    spinner_->startAnimating();
    // Loading is not a const operation, hence the cast. It relies on the model not being a const
    // object, which holds for both callers: they pass one held through a non-const shared pointer.
    const_cast<CallToActionCardViewModel&>(viewModel).loadImage(
        boundTo(this, [this](const LoadImageResult& result) {
            // Only a still picture shows; an animation or a failure leaves white behind
            // whatever the view showed.
            if (result.kind == LoadImageResult::Kind::image)
                mainImageView_->setImage(result.image);
            else
                mainImageView_->setBackgroundColor(ui::Color::whiteColor());
            spinner_->stopAnimating();
        }));
    imageGradientView()->setHidden(viewModel.hideGradientOnImage);
    titleLabel_->setText(viewModel.titleText);
    descriptionLabel_->setText(viewModel.descriptionText);
    // The button titles itself by the follow state when it is given the item, after this.
    ctaButton_->setModel(std::make_shared<const ZRButtonModel>(viewModel.buttonModel));
}

// One watch at a time: while a token is held this does nothing, so a new channel is watched only
// after reuse has dropped the old token. An item whose subject gives no channel id is shown but
// not watched.
void CallToActionCard::observe(const std::shared_ptr<ZRFeedCallToActionItem>& item) {
    if (notificationToken_)
        return;
    const std::optional<qint64> id = CallToActionCardViewModel::channelId(item->subjectId);
    if (!id)
        return;
    // The callback captures the item itself, which keeps it alive for as long as the callback is
    // kept.
    notificationToken_ =
        ChannelObject::observeChanges(*id, boundTo(this, [this, item] { channelChanged(item); }));
}

// When the item no longer yields a model, the views keep their last content, but the button is
// still given the item so that its follow state is brought up to date.
void CallToActionCard::channelChanged(const std::shared_ptr<ZRFeedCallToActionItem>& item) {
    viewModel_ = CallToActionCardViewModel::make(*item);
    if (viewModel_)
        configure(*viewModel_);
    ctaButton_->setAction(item);
}

// Passes the state the member wants, not the present one: true when the channel is not followed
// yet, false when it is.
void CallToActionCard::followButtonTap() {
    if (cardActionsController())
        cardActionsController()->callToActionButtonTapped(*this, *ctaButton_,
                                                          !ctaButton_->isFollowing());
}

// Reads the item at the time of the tap, so a reused card opens the channel of the item it shows
// now.
void CallToActionCard::cardTapped() {
    auto action = std::dynamic_pointer_cast<ZRFeedCallToActionItem>(item());
    if (action && cardActionsController())
        cardActionsController()->channelCardTapped(action);
}

} // namespace ferrolin
