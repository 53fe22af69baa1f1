/*
 * Lays out a text post as a bubble holding title and description, with the source row beneath it,
 * by rearranging the views of the base card. The overrides run the base version first, except
 * setHudVisible(), which handles the tool bar itself. Three constraints are kept as members
 * because their constants change later: configure() moves the bubble's top and the gap above the
 * description, and setHudVisible() moves the source row's bottom. They exist only once
 * setupConstraints() has run.
 */
#include "Views/MessageContentCard.h"

#include "Views/ContentCardHudView.h"
#include "Views/ContentCardSourceView.h"
#include "Views/MessageContentCardViewModel.h"
#include "Views/ZRAnimatedImageView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {
namespace {

/// The bubble artwork's corners and tail keep their size; its middle stretches.
const ui::EdgeInsets messageBubbleCaps{14, 28, 10, 10};

} // namespace

// The artwork is a template image, so its shape takes the tint that configure() sets from the
// item's border colour.
MessageContentCard::MessageContentCard(Style style, const QString& reuseIdentifier)
    : FeedContentCard(style, reuseIdentifier), bubbleContainer_(new ui::View()),
      bubbleBackgroundImage_(
          new ui::ImageView(ui::Image::named(u"image-message-bubble"_qs)
                                .withRenderingMode(ui::Image::RenderingMode::Template)
                                .stretchable(messageBubbleCaps))),
      sourceView_(new ContentCardSourceView()) {
    // Called here and not in the base constructor, where the overrides of this class could not be
    // reached and its views would not exist yet.
    finishSetup();
    titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    titleLabel()->setFont(ui::Font::boldSystem(15));
    titleLabel()->setNumberOfLines(5);
    descriptionView()->setNumberOfLines(10);
    descriptionView()->setTextAlignment(ui::TextAlignment::Center);
    descriptionView()->setFont(ui::Font::named(u"Iowan Old Style"_qs, 18));
    // A message has no picture; its source shows in the source row.
    cardImageView()->removeFromSuperview();
    loadingSpinner()->removeFromSuperview();
    sourceLabel()->removeFromSuperview();
    dateLabel()->removeFromSuperview();
    attachSourceView(sourceView_);
}

MessageContentCard::~MessageContentCard() {
    // Out of the view tree the unused views have no owner but the card.
    delete cardImageView();
    delete loadingSpinner();
    delete sourceLabel();
    delete dateLabel();
}

// Title and description belong to the base card but are placed inside the bubble, which their
// constraints refer to. The background image goes in first so that the text is drawn over it.
void MessageContentCard::setupViews() {
    FeedContentCard::setupViews();
    mainContainer()->addSubview(bubbleContainer_);
    bubbleContainer_->addSubview(bubbleBackgroundImage_);
    bubbleContainer_->addSubview(titleLabel());
    bubbleContainer_->addSubview(descriptionView());
    mainContainer()->addSubview(sourceView_);
}

// The bubble has no height constraint of its own: it gets what the rest of the vertical chain
// leaves. In a container 300 high, with a top distance of 43, a source row 40 high and the tool
// bar showing, the row ends at 300 - 41 = 259 and starts at 219; the bubble ends 6 above that, at
// 213, and is 170 high.
void MessageContentCard::setupConstraints() {
    FeedContentCard::setupConstraints();
    ui::View* container = mainContainer();
    ui::View* bubble = bubbleContainer_;
    bubbleTopConstraint_ = bubble->topAnchor().constraintEqualTo(container->topAnchor());
    descriptionTopConstraint_ =
        descriptionView()->topAnchor().constraintEqualTo(titleLabel()->bottomAnchor());
    sourceViewBottomConstraint_ =
        sourceView_->bottomAnchor().constraintEqualTo(container->bottomAnchor());
    // Kept just below a required constraint, so that this one gives way if the container's height
    // conflicts with the rest of the chain.
    sourceViewBottomConstraint_->setPriority(999);
    ui::LayoutConstraint::activate({
        bubbleTopConstraint_,
        bubble->leftAnchor().constraintEqualTo(container->leftAnchor(), Constants::bubbleInset),
        bubble->rightAnchor().constraintEqualTo(container->rightAnchor(), -Constants::bubbleInset),
        titleLabel()->topAnchor().constraintEqualTo(bubble->topAnchor(), 16),
        titleLabel()->leftAnchor().constraintEqualTo(bubble->leftAnchor(), Constants::textInset),
        titleLabel()->rightAnchor().constraintEqualTo(bubble->rightAnchor(), -Constants::textInset),
        descriptionTopConstraint_,
        descriptionView()->leftAnchor().constraintEqualTo(bubble->leftAnchor(),
                                                          Constants::textInset),
        descriptionView()->rightAnchor().constraintEqualTo(bubble->rightAnchor(),
                                                           -Constants::textInset),
        descriptionView()->bottomAnchor().constraintLessThanOrEqualTo(bubble->bottomAnchor(),
                                                                      -Constants::textBottom),
        bubbleBackgroundImage_->topAnchor().constraintEqualTo(bubble->topAnchor()),
        bubbleBackgroundImage_->leftAnchor().constraintEqualTo(bubble->leftAnchor()),
        bubbleBackgroundImage_->rightAnchor().constraintEqualTo(bubble->rightAnchor()),
        bubbleBackgroundImage_->bottomAnchor().constraintEqualTo(bubble->bottomAnchor()),
        sourceView_->leftAnchor().constraintEqualTo(container->leftAnchor(),
                                                    Constants::sourceInset),
        sourceView_->rightAnchor().constraintEqualTo(container->rightAnchor(),
                                                     -Constants::sourceInset),
        sourceView_->topAnchor().constraintEqualTo(bubble->bottomAnchor(),
                                                   Constants::sourceSpacing),
        sourceViewBottomConstraint_,
    });
}

// The source row has its own view model setter, so it must be handed the model separately from the
// base card.
void MessageContentCard::setViewModel(std::shared_ptr<FeedContentCardViewModel> viewModel) {
    FeedContentCard::setViewModel(viewModel);
    sourceView_->setViewModel(viewModel);
}

// Needs the constraints from setupConstraints(). With a null model or one of another type, only
// the base part is done and the bubble keeps its former text, tint and distances.
void MessageContentCard::configure(const std::shared_ptr<FeedContentCardViewModel>& viewModel) {
    FeedContentCard::configure(viewModel);
    const auto* message = dynamic_cast<const MessageContentCardViewModel*>(viewModel.get());
    if (!message)
        return;
    bubbleBackgroundImage_->setTintColor(message->borderColor());
    // A missing title or description is set as empty text, which clears what a reused card showed
    // before.
    titleLabel()->setAttributedText(message->messageTitle().value_or(ui::AttributedString()));
    descriptionView()->setAttributedText(
        message->messageDescription().value_or(ui::AttributedString()));
    bubbleTopConstraint_->setConstant(message->contentTagHeight());
    descriptionTopConstraint_->setConstant(message->descriptionOffset());
}

// The row's bottom sits 41 points above the container's with the tool bar and 16 without it, so
// hiding the bar gives the bubble 25 points more. The check covers a call made before
// setupConstraints(), when only the bar itself is switched.
void MessageContentCard::setHudVisible(bool visible) {
    hudView()->setHidden(!visible);
    if (sourceViewBottomConstraint_)
        sourceViewBottomConstraint_->setConstant(visible ? -Constants::bottomWithHud
                                                         : -Constants::bottomWithoutHud);
}

void MessageContentCard::cardTapped() {
    FeedContentCard::cardTapped();
    // The card is the bubble: a tap also opens or closes a body too long for it.
    if (!descriptionView()->isMoreButtonHidden())
        descriptionView()->moreButtonTapped(nullptr);
}

} // namespace ferrolin
