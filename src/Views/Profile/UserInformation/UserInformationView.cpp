/*
 * Lays out the profile header, with avatar, name and detail rows over a gradient, and fills it
 * from a view model. The constructor creates the views, adds them, constrains them and then calls
 * configure(), in that order because later steps use pointers stored by earlier ones. A new model
 * comes in through setViewModel(), which runs the same configure(). The avatar picture arrives
 * separately through avatarLoad_, with a spinner turning until its callback runs. Button taps go
 * to a weakly held owner, and a connect tap also shows a short message.
 */
#include "Views/Profile/UserInformation/UserInformationView.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/ImageZR.h"
#include "Extensions/ViewZR.h"
#include "Extensions/ZRAnimations.h"
#include "Views/GradientView.h"
#include "Views/Profile/UserInformation/UserInformationFieldView.h"
#include "Views/Profile/UserInformation/UserInformationPlaceholderView.h"
#include "Views/ShortList/Section/ShortListSectionView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShimmeringView.h"
#include "platform/ui/StackView.h"

namespace ferrolin {
namespace {

// Shared by the name, the edit button's title and the edit button's tinted icon.
const ui::Color lightText = ui::Color::whiteColor().withAlpha(0.9);

ui::ImageView* makeAvatarImageView() {
    auto* avatar = new ui::ImageView();
    avatar->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatar->setBackgroundColor(ColorPalette::imageBackgroundBlue);
    avatar->setCornerRadius(UserInformationView::Constants::avatarCornerRadius);
    avatar->setBorderWidth(3);
    avatar->setBorderColor(ui::Color::whiteColor());
    // Without clipping, a picture scaled to fill could spill past the frame and its rounded
    // corners.
    avatar->setClipsToBounds(true);
    return avatar;
}

ui::Label* makeNameLabel() {
    auto* label = new ui::Label();
    // Taken from the view model's constants, so the label and the model that prepares the
    // attributed name use one font definition.
    label->setFont(UserInformationViewModel::Constants::nameFont());
    label->setTextColor(lightText);
    label->setNumberOfLines(1);
    return label;
}

// The rows appear from top to bottom in the order of the vector.
ui::StackView* makeDetailsStackView(const std::vector<ui::View*>& rows) {
    auto* stack = new ui::StackView(rows);
    stack->setAxis(ui::LayoutAxis::Vertical);
    stack->setDistribution(ui::StackView::Distribution::Fill);
    stack->setAlignment(ui::StackView::Alignment::Fill);
    return stack;
}

ui::Button* makeEditButton() {
    auto* button = new ui::Button();
    button->setImage(ui::Image::named(u"profile-editButton-icon"_qs)
                         .withRenderingMode(ui::Image::RenderingMode::Template));
    // The title sits 7 points right of the icon, and the button keeps 17 points of padding
    // on both sides of its content.
    button->setImageTitleSpacing(7);
    button->setContentEdgeInsets(ui::EdgeInsets{10, 17, 10, 17});
    button->titleLabel()->setFont(ui::Font::boldSystem(15));
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->setTitleColor(lightText, ui::ControlState::Normal);
    button->setTitleColor(ui::Color::white(0.5), ui::ControlState::Highlighted);
    // Colours the template icon. The title has its own colours per state, so both must be changed
    // together to keep icon and title alike.
    button->setTintColor(lightText);
    button->setBorderWidth(1.5);
    button->setBorderColor(ui::Color::whiteColor().withAlpha(0.11));
    button->setCornerRadius(3);
    return button;
}

ui::Button* makeConnectButton() {
    auto* button = new ui::Button();
    button->setImage(ui::Image::named(u"connect-button-image"_qs), ui::ControlState::Normal);
    button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    return button;
}

/// "rounded-button-filled-background" in `color`, stretching between 17-point ends.
std::optional<ui::Image> promotionBackground(const ui::Color& color) {
    const std::optional<ui::Image> tinted =
        ImageZR::tinted(ui::Image::named(u"rounded-button-filled-background"_qs), color);
    // No image means no background for that state; the caller then skips setting it and the button
    // still works with its title alone.
    if (!tinted)
        return std::nullopt;
    const double capWidth = 17;
    // Leaves a single point between the two ends to stretch. An image 40 points wide gets 40 - 17
    // - 1 = 22 on the right, so 17 + 1 + 22 covers it. For one narrower than 18 points the
    // difference is negative and max() makes it 0.
    const double right = std::max(0.0, tinted->size().width() - capWidth - 1);
    return tinted->stretchable(ui::EdgeInsets{0, capWidth, 0, right});
}

ui::Button* makePromotionButton() {
    auto* button = new ui::Button();
    button->titleLabel()->setFont(ui::Font::boldSystem(16));
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->setTitleColor(ColorPalette::systemButtonBlue, ui::ControlState::Normal);
    button->setTitleColor(ColorPalette::systemButtonBlue.withAlpha(0.7),
                          ui::ControlState::Highlighted);
    // The two states are handled separately, so a failure to tint one leaves the other in place.
    if (const auto normal = promotionBackground(ui::Color::whiteColor()))
        button->setBackgroundImage(*normal, ui::ControlState::Normal);
    if (const auto highlighted = promotionBackground(ui::Color::whiteColor().withAlpha(0.7)))
        button->setBackgroundImage(*highlighted, ui::ControlState::Highlighted);
    return button;
}

ui::Label* makeComingSoonLabel() {
    auto* label = new ui::Label();
    label->setTextColor(ui::Color::whiteColor());
    label->setFont(ui::Font::system(14));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setNumberOfLines(2);
    return label;
}

} // namespace

// The view model must not be null, as configure() reads it before the constructor ends.
// avatarLoad_ is built from avatarImageView_, and members are initialised in the order of their
// declaration, so the image view has to be declared first.
UserInformationView::UserInformationView(std::shared_ptr<const UserInformationViewModel> viewModel,
                                         std::weak_ptr<UserInformationViewDelegate> delegate)
    : delegate_(std::move(delegate)), viewModel_(std::move(viewModel)),
      contentView_(new ui::View()), topBackgroundView_(new ui::View()),
      backgroundView_(new GradientView()), avatarImageView_(makeAvatarImageView()),
      avatarSpinner_(new ui::ActivityIndicatorView()), nameLabel_(makeNameLabel()),
      positionFieldView_(new UserInformationFieldView(ui::Image::named(u"profile-title-icon"_qs))),
      locationFieldView_(
          new UserInformationFieldView(ui::Image::named(u"profile-location-icon"_qs))),
      birthdayFieldView_(
          new UserInformationFieldView(ui::Image::named(u"profile-birthday-icon"_qs))),
      editButton_(makeEditButton()), connectButton_(makeConnectButton()),
      promotionButton_(makePromotionButton()), comingSoonLabel_(makeComingSoonLabel()),
      avatarLoad_(avatarImageView_) {
    // The first colour lies at the bottom.
    backgroundView_->updateLocation(QPointF(0, 1), QPointF(0, 0));
    // Assigned in the body, after the three rows exist, and before setupViews(), which adds the
    // stack to the content.
    detailsStackView_ =
        makeDetailsStackView({positionFieldView_, locationFieldView_, birthdayFieldView_});
    // setupViews() also creates the loading view and the message bubble, which setupConstraints()
    // then ties to their neighbours. The constraint that configure() adjusts is made there as
    // well, so these calls cannot change places.
    setupViews();
    setupConstraints();
    addSeparator(ui::Color::black().withAlpha(0.45), ui::Color(0, 0, 0, 0), contentView_, true,
                 Constants::separatorHeight, 0.5);
    configure(*viewModel_);
    editButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { editButtonTapped(); });
    connectButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { connectButtonTapped(); });
    promotionButton_->addAction(ui::ControlEvent::TouchUpInside,
                                [this] { promotionButtonTapped(); });
}

// Later subviews lie above earlier ones: the two backgrounds go in first, the spinner follows the
// avatar it covers, and the message bubble comes last so that it appears over the rows beneath it.
void UserInformationView::setupViews() {
    addSubview(topBackgroundView_);
    addSubview(backgroundView_);
    addSubview(contentView_);
    contentView_->addSubview(avatarImageView_);
    contentView_->addSubview(avatarSpinner_);
    contentView_->addSubview(nameLabel_);
    contentView_->addSubview(detailsStackView_);
    loadingStateView_ = makeLoadingStateView();
    contentView_->addSubview(loadingStateView_);
    contentView_->addSubview(editButton_);
    contentView_->addSubview(connectButton_);
    contentView_->addSubview(promotionButton_);
    comingSoonView_ = makeComingSoonView();
    contentView_->addSubview(comingSoonView_);
}

ui::View* UserInformationView::makeComingSoonView() {
    auto* bubble = new ui::View();
    bubble->setBackgroundColor(ui::Color::rgb255(17, 17, 17, 0.7));
    bubble->setCornerRadius(3);
    // Starts invisible; connectButtonTapped() takes an alpha of 0 to mean that the message is not
    // showing.
    bubble->setAlpha(0);
    // The label was made with the members, so configure() can set its text through
    // comingSoonLabel_ without searching the bubble.
    bubble->addSubview(comingSoonLabel_);
    ui::LayoutConstraint::activate({
        comingSoonLabel_->leftAnchor().constraintGreaterThanOrEqualTo(bubble->leftAnchor(), 15),
        comingSoonLabel_->topAnchor().constraintEqualTo(bubble->topAnchor(), 6),
        comingSoonLabel_->rightAnchor().constraintGreaterThanOrEqualTo(bubble->rightAnchor(), -15),
        comingSoonLabel_->bottomAnchor().constraintEqualTo(bubble->bottomAnchor(), -6),
        comingSoonLabel_->centerXAnchor().constraintEqualTo(bubble->centerXAnchor()),
    });
    return bubble;
}

// The placeholder becomes the content of the shimmering view, which animates over it. Pause,
// opacity and speed come from the short-list section constants, so a change there alters the
// header's shimmer too.
ui::ShimmeringView* UserInformationView::makeLoadingStateView() {
    auto* shimmering = new ui::ShimmeringView();
    shimmering->setContentView(ViewZR::loadNib<UserInformationPlaceholderView>());
    shimmering->setShimmering(true);
    shimmering->setShimmeringPauseDuration(ShortListSectionConstants::shimmerPauseDuration);
    shimmering->setShimmeringOpacity(ShortListSectionConstants::shimmerOpacity);
    shimmering->setShimmeringSpeed(ShortListSectionConstants::shimmerSpeed);
    return shimmering;
}

// The content's height comes from one vertical chain: margin, avatar, name, details, bottom gap.
// The gradient ends where the content ends but starts at the top of the header, so it also fills
// the space that the top bar offset opens above the content. The loading view takes the frame of
// the details stack, and the edit, promotion and connect buttons share the area right of the
// avatar, where the model's hidden flags decide which of them show.
void UserInformationView::setupConstraints() {
    const double margin = Constants::margin;
    // The top background is this tall and starts this far above the header. On a screen 800 points
    // high it spans -800 to 0, so pulling the page down uncovers its colour instead of a blank
    // area.
    const double screenHeight = ui::Screen::current().size.height();
    // Kept in a member because configure() changes its constant with each model.
    contentTopConstraint_ = contentView_->topAnchor().constraintEqualTo(topAnchor());
    ui::LayoutConstraint::activate({
        topBackgroundView_->leftAnchor().constraintEqualTo(leftAnchor()),
        topBackgroundView_->rightAnchor().constraintEqualTo(rightAnchor()),
        topBackgroundView_->topAnchor().constraintEqualTo(topAnchor(), -screenHeight),
        topBackgroundView_->heightAnchor().constraintEqualToConstant(screenHeight),
        backgroundView_->leftAnchor().constraintEqualTo(leftAnchor()),
        backgroundView_->rightAnchor().constraintEqualTo(rightAnchor()),
        backgroundView_->topAnchor().constraintEqualTo(topAnchor()),
        backgroundView_->bottomAnchor().constraintEqualTo(contentView_->bottomAnchor()),
        contentTopConstraint_,
        contentView_->leftAnchor().constraintEqualTo(leftAnchor()),
        contentView_->rightAnchor().constraintEqualTo(rightAnchor()),
        avatarImageView_->topAnchor().constraintEqualTo(contentView_->topAnchor(), margin),
        avatarImageView_->leftAnchor().constraintEqualTo(contentView_->leftAnchor(), margin),
        avatarImageView_->widthAnchor().constraintEqualToConstant(Constants::avatarSize),
        avatarImageView_->heightAnchor().constraintEqualToConstant(Constants::avatarSize),
        avatarSpinner_->centerXAnchor().constraintEqualTo(avatarImageView_->centerXAnchor()),
        avatarSpinner_->centerYAnchor().constraintEqualTo(avatarImageView_->centerYAnchor()),
        nameLabel_->leftAnchor().constraintEqualTo(avatarImageView_->leftAnchor(),
                                                   Constants::nameLeftInset),
        nameLabel_->rightAnchor().constraintLessThanOrEqualTo(contentView_->rightAnchor(), -margin),
        nameLabel_->topAnchor().constraintEqualTo(avatarImageView_->bottomAnchor(),
                                                  Constants::nameGap),
        detailsStackView_->topAnchor().constraintEqualTo(nameLabel_->bottomAnchor(),
                                                         Constants::detailsGap),
        detailsStackView_->leftAnchor().constraintEqualTo(contentView_->leftAnchor()),
        detailsStackView_->rightAnchor().constraintEqualTo(contentView_->rightAnchor()),
        detailsStackView_->bottomAnchor().constraintEqualTo(contentView_->bottomAnchor(),
                                                            -Constants::nameGap),
        // With every row hidden the stack has no height of its own: it then takes none.
        detailsStackView_->heightAnchor().constraintEqualToConstant(0)->withPriority(1),
        loadingStateView_->topAnchor().constraintEqualTo(detailsStackView_->topAnchor()),
        loadingStateView_->leftAnchor().constraintEqualTo(detailsStackView_->leftAnchor()),
        loadingStateView_->rightAnchor().constraintEqualTo(detailsStackView_->rightAnchor()),
        loadingStateView_->bottomAnchor().constraintEqualTo(detailsStackView_->bottomAnchor()),
        editButton_->leftAnchor().constraintEqualTo(avatarImageView_->rightAnchor(), margin),
        editButton_->rightAnchor().constraintLessThanOrEqualTo(contentView_->rightAnchor(),
                                                               -Constants::editButtonRightMargin),
        editButton_->topAnchor().constraintEqualTo(avatarImageView_->topAnchor()),
        promotionButton_->centerYAnchor().constraintEqualTo(avatarImageView_->centerYAnchor()),
        promotionButton_->leftAnchor().constraintEqualTo(avatarImageView_->rightAnchor(), margin),
        promotionButton_->rightAnchor().constraintLessThanOrEqualTo(contentView_->rightAnchor(),
                                                                    -margin),
        connectButton_->leftAnchor().constraintEqualTo(avatarImageView_->rightAnchor(), margin),
        connectButton_->rightAnchor().constraintEqualTo(contentView_->rightAnchor(), -margin),
        connectButton_->centerYAnchor().constraintEqualTo(avatarImageView_->centerYAnchor()),
        comingSoonView_->topAnchor().constraintEqualTo(connectButton_->bottomAnchor(),
                                                       Constants::detailsGap),
        comingSoonView_->leftAnchor().constraintEqualTo(connectButton_->leftAnchor(),
                                                        Constants::nameLeftInset),
        comingSoonView_->rightAnchor().constraintEqualTo(connectButton_->rightAnchor(),
                                                         -Constants::nameLeftInset),
    });
}

// The model must not be null. It is stored first and configure() then reads the stored one, so the
// kept model and the shown values agree.
void UserInformationView::setViewModel(std::shared_ptr<const UserInformationViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
    configure(*viewModel_);
}

// Writes each value whether or not it changed, because the same views are reused and anything
// skipped would still show the previous model. It needs the views and the top constraint to exist,
// so it cannot run before setupConstraints().
void UserInformationView::configure(const UserInformationViewModel& viewModel) {
    topBackgroundView_->setBackgroundColor(viewModel.topBackgrountColor);
    backgroundView_->update(viewModel.backgroundGradientColors,
                            viewModel.backgroundGradientLocations);
    // Started before the load: if the callback ran within load(), a later start would leave the
    // spinner turning with nothing to stop it.
    avatarSpinner_->startAnimating();
    avatarImageView_->setBackgroundColor(viewModel.avatarColor);
    // Set before the load for the same reason, so the placeholder cannot replace a picture that
    // has already arrived. It also removes the previous member's picture at once.
    avatarImageView_->setImage(viewModel.avatarPlaceholder);
    // The callback holds this guarded pointer instead of the view. Should it run after the header
    // is gone, the pointer is null and nothing is touched.
    const QPointer<ui::ActivityIndicatorView> spinner(avatarSpinner_);
    // The callback ignores what it is handed, so the spinner stops in the same way whatever the
    // outcome.
    avatarLoad_.load(viewModel.avatarUrl, [spinner](const auto&, const QByteArray&) {
        if (spinner)
            spinner->stopAnimating();
    });
    nameLabel_->setAttributedText(viewModel.fullName);
    // Visibility comes from the model's flag, not from whether the text is there. A missing text
    // is written as an empty one, so a row shown again later cannot display the previous member's
    // detail. The location and birthday rows work alike.
    positionFieldView_->setHidden(viewModel.positionIsHidden);
    positionFieldView_->label()->setAttributedText(
        viewModel.position.value_or(ui::AttributedString()));
    locationFieldView_->setHidden(viewModel.locationIsHidden);
    locationFieldView_->label()->setText(viewModel.location.value_or(QString()));
    birthdayFieldView_->setHidden(viewModel.birthdayIsHidden);
    birthdayFieldView_->label()->setText(viewModel.birthday.value_or(QString()));
    // The loading view and the details have separate flags and occupy the same frame, so the model
    // has to set them to suit each other.
    loadingStateView_->setHidden(viewModel.loadingViewIsHidden);
    detailsStackView_->setHidden(viewModel.detailsIsHidden);
    editButton_->setHidden(viewModel.editButtonIsHidden);
    editButton_->setTitle(viewModel.editButtonTitle, ui::ControlState::Normal);
    promotionButton_->setHidden(viewModel.promotionButtonIsHidden);
    promotionButton_->setContentEdgeInsets(ui::EdgeInsets{0, 5, 0, 5});
    promotionButton_->setTitle(viewModel.promotionButtonTitle, ui::ControlState::Normal);
    connectButton_->setHidden(viewModel.connectButtonIsHidden);
    comingSoonLabel_->setText(viewModel.comingSoon);
    // Moves the avatar and what hangs below it down together, while the gradient still starts at
    // the top. With an offset of 64 the avatar's top lies at 64 plus the margin.
    contentTopConstraint_->setConstant(viewModel.topBarOffset);
    // The flag is phrased as hidden, so true ends the loading state and false begins it.
    if (viewModel.loadingViewIsHidden)
        hideLoadingState();
    else
        showLoadingState();
}

// Holds a strong reference to the owner for the length of the call; without an owner the tap is
// dropped. The promotion tap follows the same pattern.
void UserInformationView::editButtonTapped() {
    if (const auto owner = delegate_.lock())
        owner->userInformationViewDidTapEdit(this);
}

// The owner is told first, so a model it sets during the call has already changed the message text
// when the bubble appears. The bubble does not depend on the owner and shows even when there is
// none.
void UserInformationView::connectButtonTapped() {
    if (const auto owner = delegate_.lock())
        owner->userInformationViewDidTapConnect(this);
    // Only a fully invisible bubble starts the animation, so further taps while it fades or stands
    // do not restart it. The next showing needs the alpha to be back at exactly 0.
    if (comingSoonView_->alpha() == 0)
        ZRAnimations::showAndHide(comingSoonView_, Constants::comingSoonFadeDuration,
                                  Constants::comingSoonDisplayTime);
}

void UserInformationView::promotionButtonTapped() {
    if (const auto owner = delegate_.lock())
        owner->userInformationViewDidTapPromotion(this);
}

} // namespace ferrolin
