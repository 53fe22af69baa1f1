/*
 * Builds the views that content cards share and fills them from a view model. An item arrives
 * through setItem, is turned into a view model and reaches the labels through configure, while the
 * tool bar over the card gets the same model. Taps go the other way: the card, the avatar and the
 * description report to the card actions controller with the view model's item. finishSetup must
 * run before attachSourceView, which wraps the tap test installed there. On reuse the picture load
 * is cancelled before the view model is let go.
 */
#include "Views/FeedContentCard.h"

#include "Extensions/ColorPalette.h"
#include "Lib/LoadImageResult.h"
#include "Models/ZRFeedContentItem.h"
#include "Views/AnimatedImage.h"
#include "Views/CardActionsController.h"
#include "Views/ContentCardHudView.h"
#include "Views/ContentCardSourceView.h"
#include "Views/ContentTagContainer.h"
#include "Views/FeedContentCardViewModel.h"
#include "Views/LandscapeContentCardViewModel.h"
#include "Views/ZRAnimatedImageView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

namespace ferrolin {
namespace {

constexpr ui::Color contentTagLineColor = ui::Color::rgb255(151, 151, 151, 0.24);
constexpr double smallTextSize = 11;

// The highest vertical priorities keep the line at its natural height when the card is squeezed or
// stretched, so other views give way first.
ui::Label* smallGreyLabel() {
    auto* label = new ui::Label();
    label->setTextColor(ui::Color::black().withAlpha(0.4));
    label->setFont(ui::Font::system(smallTextSize));
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setNumberOfLines(1);
    label->setContentCompressionResistancePriority(1000, ui::LayoutAxis::Vertical);
    label->setContentHuggingPriority(1000, ui::LayoutAxis::Vertical);
    return label;
}

} // namespace

// The width is read on the first call and kept for the life of the process, so a later change of
// screen size is not seen here.
double FeedContentCard::Constants::screenWidth() {
    static const double width = ui::Screen::current().size.width();
    return width;
}

FeedContentCard::FeedContentCard(Style style, const QString& reuseIdentifier)
    : FeedCard(style, reuseIdentifier), hudView_(new ContentCardHudView()),
      cardTapGestureRecognizer_(std::make_shared<ui::TapGestureRecognizer>()),
      mainContainer_(new ui::View()), cardImageView_(new ZRAnimatedImageView()),
      loadingSpinner_(new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray)),
      contentTagLabelContainer_(new ContentTagContainer()), contentTagIcon_(new ui::ImageView()),
      contentTagLabel_(new ui::Label()), sourceLabel_(smallGreyLabel()),
      dateLabel_(smallGreyLabel()), titleLabel_(new ui::Label()),
      descriptionView_(new ContentCardDescriptionView(4, nullptr)) {
    mainContainer_->setBackgroundColor(ui::Color::whiteColor());
    cardImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Aspect fill lets a picture reach past the view's edges, so the overflow has to be clipped.
    cardImageView_->setClipsToBounds(true);
    cardImageView_->setBackgroundColor(ColorPalette::imageBackgroundBlue);
    // Stopping the spinner is therefore enough to make it disappear; no code needs to hide it
    // separately.
    loadingSpinner_->setHidesWhenStopped(true);
    contentTagLabelContainer_->setBackgroundColor(ui::Color::whiteColor());
    contentTagLabelContainer_->addSeparator(contentTagLineColor, ui::Color::clear(), nullptr, true,
                                            0.5, 0.5);
    // As a template the icon takes its colour from the tint, which configure sets to the same
    // colour as the tag's text.
    contentTagIcon_->setImage(ui::Image::named(u"content-tag-icon"_qs)
                                  .withRenderingMode(ui::Image::RenderingMode::Template));
    contentTagIcon_->setClipsToBounds(true);
    contentTagIcon_->setContentMode(ui::ContentMode::ScaleAspectFit);
    contentTagLabel_->setFont(ui::Font::system(13, ui::Font::Weight::Medium));
    contentTagLabel_->setTextAlignment(ui::TextAlignment::Left);
    contentTagLabel_->setBackgroundColor(ui::Color::clear());
    // When source and date do not fit on one line, the source is shortened first, because its
    // priority of 250 is below the date's 750.
    sourceLabel_->setContentCompressionResistancePriority(250, ui::LayoutAxis::Horizontal);
    dateLabel_->setAdjustsFontSizeToFitWidth(true);
    dateLabel_->setContentCompressionResistancePriority(750, ui::LayoutAxis::Horizontal);
    titleLabel_->setTextAlignment(ui::TextAlignment::Left);
    titleLabel_->setNumberOfLines(3);
    titleLabel_->setFont(ui::Font::system(19, ui::Font::Weight::Medium));
    titleLabel_->setContentHuggingPriority(1000, ui::LayoutAxis::Vertical);
    titleLabel_->setContentCompressionResistancePriority(1000, ui::LayoutAxis::Vertical);
}

// To be called once after construction: a second call would add the tap action again, and one tap
// would then be reported twice. The views are added before the constraints that relate them to
// each other and to the content view.
void FeedContentCard::finishSetup() {
    setSeparatorInset({0, 0, 0, 0});
    setSelectionStyle(SelectionStyle::None);
    setupViews();
    setupConstraints();
    addSeparatorBand(mainContainer_);

    cardTapGestureRecognizer_->addAction([this](ui::GestureRecognizer&) { cardTapped(); });
    cardTapGestureRecognizer_->shouldBegin = [this](ui::GestureRecognizer& recognizer) {
        return tapShouldBegin(recognizer);
    };
    mainContainer_->addGestureRecognizer(cardTapGestureRecognizer_);
    descriptionView_->setDelegate(this);
}

void FeedContentCard::setupViews() {
    contentView()->addSubview(mainContainer_);
    // The tool bar comes after the picture and the texts, so it lies over them.
    for (ui::View* view :
         std::initializer_list<ui::View*>{cardImageView_, loadingSpinner_, sourceLabel_, dateLabel_,
                                          titleLabel_, descriptionView_, hudView_})
        mainContainer_->addSubview(view);
    contentTagLabelContainer_->addSubview(contentTagIcon_);
    contentTagLabelContainer_->addSubview(contentTagLabel_);
    // Last, so that the tag row lies above everything else.
    mainContainer_->addSubview(contentTagLabelContainer_);
}

// Places the parts that are the same in each content card. The picture, title and description get
// no position here, and the main container gets no bottom edge; the separator band added next
// closes the cell below it.
void FeedContentCard::setupConstraints() {
    ui::View* content = contentView();
    ui::View* tagRow = contentTagLabelContainer_;
    ui::LayoutConstraint::activate({
        mainContainer_->topAnchor().constraintEqualTo(content->topAnchor()),
        mainContainer_->leftAnchor().constraintEqualTo(content->leftAnchor()),
        mainContainer_->rightAnchor().constraintEqualTo(content->rightAnchor()),
        tagRow->leftAnchor().constraintEqualTo(mainContainer_->leftAnchor()),
        tagRow->topAnchor().constraintEqualTo(mainContainer_->topAnchor()),
        tagRow->rightAnchor().constraintEqualTo(mainContainer_->rightAnchor()),
        tagRow->heightAnchor().constraintEqualToConstant(Constants::contentTagHeight),
        contentTagIcon_->widthAnchor().constraintEqualToConstant(Constants::contentTagIconSide),
        contentTagIcon_->heightAnchor().constraintEqualToConstant(Constants::contentTagIconSide),
        contentTagIcon_->leftAnchor().constraintEqualTo(tagRow->leftAnchor(), Constants::inset),
        contentTagIcon_->centerYAnchor().constraintEqualTo(tagRow->centerYAnchor()),
        contentTagLabel_->leftAnchor().constraintEqualTo(tagRow->leftAnchor(), 35),
        contentTagLabel_->rightAnchor().constraintLessThanOrEqualTo(tagRow->rightAnchor(),
                                                                    -Constants::inset),
        contentTagLabel_->centerYAnchor().constraintEqualTo(tagRow->centerYAnchor()),
        hudView_->leftAnchor().constraintEqualTo(mainContainer_->leftAnchor()),
        hudView_->rightAnchor().constraintEqualTo(mainContainer_->rightAnchor()),
        hudView_->bottomAnchor().constraintEqualTo(mainContainer_->bottomAnchor()),
    });
}

std::vector<std::shared_ptr<ui::LayoutConstraint>>
FeedContentCard::textColumnConstraints(const ui::LayoutXAxisAnchor& dateRight, double gap) {
    return {
        sourceLabel_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), 2),
        sourceLabel_->leftAnchor().constraintEqualTo(titleLabel_->leftAnchor()),
        dateLabel_->topAnchor().constraintEqualTo(sourceLabel_->topAnchor()),
        dateLabel_->leftAnchor().constraintEqualTo(sourceLabel_->rightAnchor()),
        dateLabel_->rightAnchor().constraintLessThanOrEqualTo(dateRight, -gap),
        dateLabel_->heightAnchor().constraintEqualTo(sourceLabel_->heightAnchor()),
        descriptionView_->topAnchor().constraintEqualTo(sourceLabel_->bottomAnchor(), 8),
        descriptionView_->leftAnchor().constraintEqualTo(titleLabel_->leftAnchor()),
    };
}

// `bottom` is a positive distance: 12 means the description ends at least 12 above the container's
// lower edge. A priority of 999 lets this rule yield to a required one instead of conflicting with
// it. The constraint is returned inactive.
std::shared_ptr<ui::LayoutConstraint>
FeedContentCard::makeDescriptionBottomConstraint(double bottom) {
    auto constraint = descriptionView_->bottomAnchor().constraintLessThanOrEqualTo(
        mainContainer_->bottomAnchor(), -bottom);
    constraint->setPriority(999);
    return constraint;
}

// The template mode lets the bubble be tinted, so one piece of artwork serves different colours.
ui::ImageView* FeedContentCard::makeBubbleImageView() {
    // The artwork's corners and tail keep their size; its middle stretches.
    const ui::EdgeInsets caps{14, 28, 10, 10};
    return new ui::ImageView(ui::Image::named(u"image-message-bubble"_qs)
                                 .withRenderingMode(ui::Image::RenderingMode::Template)
                                 .stretchable(caps));
}

// Gives the avatar its own tap and takes its area away from the card's tap, so that one touch does
// not trigger both.
void FeedContentCard::attachSourceView(ContentCardSourceView* sourceView) {
    ui::ImageView* avatar = sourceView->sourceImageView();
    auto avatarTap = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) {
        if (viewModel_ && cardActionsController())
            cardActionsController()->avatarTapped(viewModel_->item());
    });
    avatar->addGestureRecognizer(avatarTap);
    // The test already installed is copied into the new one and asked whenever the avatar does not
    // claim the tap. The location is taken in the avatar's own coordinates to match its bounds. A
    // hidden avatar claims nothing, so a tap there goes on to the card's test.
    cardTapGestureRecognizer_->shouldBegin =
        [avatar, cardTap = cardTapGestureRecognizer_->shouldBegin](ui::GestureRecognizer& tap) {
            if (!avatar->isHidden() && avatar->bounds().contains(tap.location(avatar)))
                return false;
            return cardTap(tap);
        };
}

// A still image and GIF data go to different setters of the picture view. A result of another kind
// leaves the picture as it is.
void FeedContentCard::showLoadedPicture(const LoadImageResult& result) {
    if (result.kind == LoadImageResult::Kind::image)
        cardImageView_->setStillImage(result.image);
    else if (result.kind == LoadImageResult::Kind::gifData)
        cardImageView_->setAnimatedImage(AnimatedImage::fromData(result.gifData));
}

// The tool bar receives the model even when it is null, so it does not keep the old item. The
// labels are not cleared in that case; they hold their texts until the next model is configured.
void FeedContentCard::setViewModel(std::shared_ptr<FeedContentCardViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
    if (viewModel_)
        configure(viewModel_);
    hudView_->setViewModel(viewModel_);
}

void FeedContentCard::configure(const std::shared_ptr<FeedContentCardViewModel>& viewModel) {
    titleLabel_->setAttributedText(viewModel->title());
    titleLabel_->setTextColor(viewModel->titleColor());
    descriptionView_->setAttributedText(viewModel->description());
    descriptionView_->setTextColor(viewModel->descriptionColor());
    sourceLabel_->setAttributedText(viewModel->source());
    dateLabel_->setAttributedText(viewModel->date());
    contentTagLabel_->setText(viewModel->contentTagLabel());
    contentTagLabel_->setTextColor(viewModel->contentTagColor());
    contentTagIcon_->setTintColor(viewModel->contentTagColor());
    contentTagLabelContainer_->setHidden(!viewModel->hasContentTagLabel());
    setHudVisible(viewModel->isHudVisible());
}

// Besides the look, this decides about taps: tapShouldBegin lets the card take every tap while the
// tool bar is hidden.
void FeedContentCard::setHudVisible(bool visible) {
    hudView_->setHidden(!visible);
}

// The item is stored by the base class first, even when no view model can be made from it.
void FeedContentCard::setItem(std::shared_ptr<ZRFeedItem> item) {
    FeedCard::setItem(item);
    // An item of no content form leaves the card as it was.
    if (std::shared_ptr<FeedContentCardViewModel> model = FeedContentCardViewModel::make(item))
        setViewModel(std::move(model));
}

void FeedContentCard::setExpanded(std::optional<bool> expanded) {
    FeedCard::setExpanded(expanded);
    descriptionView_->setExpanded(expanded);
}

// The base class gets a copy, so that the pointer can still be moved on to the tool bar.
void FeedContentCard::setToolBarActionsController(
    std::shared_ptr<ToolBarActionsController> controller) {
    FeedCard::setToolBarActionsController(controller);
    hudView_->setToolBarActionsController(std::move(controller));
}

// The item is taken from the view model, so the card reports what it displays, which may differ
// from the stored item when that one had no content form.
void FeedContentCard::cardTapped() {
    if (viewModel_ && cardActionsController())
        cardActionsController()->contentCardTapped(viewModel_->item());
}

// Passes on the state the description view has at the time of the call; a state not yet set counts
// as closed.
void FeedContentCard::descriptionMoreTapped(ui::Button*, ContentCardDescriptionView& view) {
    if (viewModel_ && cardActionsController())
        cardActionsController()->setItemExpanded(viewModel_->item(),
                                                 view.isExpanded().value_or(false));
}

bool FeedContentCard::tapShouldBegin(const ui::GestureRecognizer& recognizer) const {
    // Taps on the tool bar's buttons are theirs, not the card's. A hidden tool bar takes no
    // taps, so there the card opens.
    if (hudView_->isHidden())
        return true;
    // The point is taken in the tool bar's coordinates, the same ones its direct subviews' frames
    // use. With a button's frame from (0, 0) to (40, 40), a tap at (20, 10) is left to the button,
    // while one on a plain label opens the card.
    const QPointF point = recognizer.location(hudView_);
    for (ui::View* subview : hudView_->subviews()) {
        if (qobject_cast<ui::Control*>(subview) && subview->frame().contains(point))
            return false;
    }
    return true;
}

void FeedContentCard::prepareForReuse() {
    FeedCard::prepareForReuse();
    // A card may have shown either kind of picture, so both are cleared.
    cardImageView_->setStillImage(std::nullopt);
    cardImageView_->setAnimatedImage(nullptr);
    // The cancelled load never calls back, so it would never stop the spinner.
    loadingSpinner_->stopAnimating();
    // This has to come before the view model is dropped, because the load is reached through it.
    if (viewModel_)
        viewModel_->cancelImageLoading();
    setViewModel(nullptr);
}

// Both pictures are set from the model, so what an earlier item left in either place is replaced.
void FeedContentCard::showCardImage(const LandscapeContentCardViewModel& viewModel) {
    cardImageView_->setHidden(viewModel.isImageHidden());
    cardImageView_->setStillImage(viewModel.image());
    cardImageView_->setAnimatedImage(viewModel.animatedImage());
}

} // namespace ferrolin
