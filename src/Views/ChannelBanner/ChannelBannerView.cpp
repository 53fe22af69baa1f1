/*
 * Draws a channel header that shrinks from an expanded banner to a navigation bar as a list
 * scrolls. The owner feeds scroll positions to update, which derives one progress value and from
 * it sets the height, the fades and which follow button is enabled. Content arrives through
 * setViewModel, and setLoading swaps the follow buttons for spinners. Taps on the buttons go to a
 * weakly held delegate, while other touches inside the banner are handed to the table view. The
 * height can change only once the banner has a superview, since that is when its height constraint
 * is made.
 */
#include "Views/ChannelBanner/ChannelBannerView.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Views/ChannelBanner/ChannelBannerFollowButton.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TableView.h"
#include "platform/webimage/ImageManager.h"

#include <algorithm>
#include <cmath>

namespace ferrolin {
namespace {

ui::ActivityIndicatorView* channelBannerSpinner() {
    auto* spinner = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::White);
    spinner->setHidesWhenStopped(true);
    return spinner;
}

} // namespace

ChannelBannerView::ChannelBannerView(ChannelBannerViewModel viewModel,
                                     std::weak_ptr<ChannelBannerViewDelegate> delegate,
                                     ui::TableView* passthroughTableView)
    : delegate_(std::move(delegate)), passthroughTableView_(passthroughTableView),
      viewModel_(std::move(viewModel)), backgroundImageView_(new ui::ImageView()),
      backgroundShadowView_(new ui::View()), navigationContainer_(new ui::View()),
      backButton_(new ui::Button()), navigationTitleLabel_(new ui::Label()),
      navigationFollowButton_(new ui::Button()), contentContainer_(new ui::StackView()),
      titleLabel_(new ui::Label()), descriptionLabel_(new ui::Label()),
      followButtonContainer_(new ui::View()), followButton_(new ChannelBannerFollowButton(false)),
      navigationFollowButtonSpinner_(channelBannerSpinner()),
      followButtonSpinner_(channelBannerSpinner()) {
    backgroundImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    backgroundImageView_->setClipsToBounds(true);
    backgroundShadowView_->setBackgroundColor(ui::Color::black());
    // The back button's priorities of 750 beat the title's 250, so when the bar is too narrow the
    // channel title gives way and the back title keeps its width.
    backButton_->setContentHuggingPriority(750, ui::LayoutAxis::Horizontal);
    backButton_->setContentCompressionResistancePriority(750, ui::LayoutAxis::Horizontal);
    backButton_->titleLabel()->setFont(ui::Font::system(17));
    backButton_->setContentEdgeInsets(ui::EdgeInsets{10, 4, 10, 11});
    backButton_->setImageTitleSpacing(5);
    // The chevron is drawn in the tint, white on the banner's dark bar.
    backButton_->setImage(
        ui::Image::named(u"chevron-back"_qs).withRenderingMode(ui::Image::RenderingMode::Template));
    backButton_->setTintColor(ui::Color::white(1));
    backButton_->setTitleColor(ui::Color::white(1));
    navigationTitleLabel_->setContentHuggingPriority(250, ui::LayoutAxis::Horizontal);
    navigationTitleLabel_->setContentCompressionResistancePriority(250, ui::LayoutAxis::Horizontal);
    navigationTitleLabel_->setAdjustsFontSizeToFitWidth(true);
    // The title may shrink to 80 percent, from 17 to 13.6 points, to fit the bar.
    navigationTitleLabel_->setMinimumScaleFactor(0.8);
    navigationTitleLabel_->setTextAlignment(ui::TextAlignment::Center);
    navigationTitleLabel_->setFont(ui::Font::boldSystem(17));
    navigationTitleLabel_->setTextColor(ui::Color::white(1));
    navigationFollowButton_->setTintColor(ColorPalette::followGreen);
    contentContainer_->setUserInteractionEnabled(false);
    contentContainer_->setAxis(ui::LayoutAxis::Vertical);
    contentContainer_->setAlignment(ui::StackView::Alignment::Center);
    contentContainer_->setSpacing(Constants::smallSpacing);
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setFont(ui::Font::boldSystem(20));
    titleLabel_->setTextColor(ColorPalette::concreteGrayColor);
    titleLabel_->setNumberOfLines(2);
    descriptionLabel_->setTextAlignment(ui::TextAlignment::Center);
    descriptionLabel_->setFont(ui::Font::system(14));
    descriptionLabel_->setTextColor(ColorPalette::concreteGrayColor.withAlpha(0.7));
    descriptionLabel_->setNumberOfLines(3);
    setBackgroundColor(ui::Color::black());

    // Views go into the tree before the constraints that tie them to one another are activated.
    // Configuration follows, as it fills in views that are by then in place.
    setupSubviews();
    setupConstraints();
    addSeparator(ColorPalette::feedSpacerBorder, ColorPalette::feedSpacer, nullptr, false, 0.5,
                 0.5);
    configure(viewModel_);
    backButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { backButtonTapped(); });
    // Escape goes back, as the button does.
    backButton_->setRespondsToEscape(true);
    // Both follow buttons lead to the same method; the flag tells the delegate which one was
    // tapped, false for the large button and true for the one in the bar.
    followButton_->addAction(ui::ControlEvent::TouchUpInside,
                             [this] { followButtonTapped(false); });
    navigationFollowButton_->addAction(ui::ControlEvent::TouchUpInside,
                                       [this] { followButtonTapped(true); });
}

void ChannelBannerView::setupSubviews() {
    // The order of adding is the drawing order: picture, dark layer, then bar and texts. The dark
    // layer must come directly after the picture so that it dims the picture and not the controls.
    addSubview(backgroundImageView_);
    addSubview(backgroundShadowView_);
    addSubview(navigationContainer_);
    // Added to the banner and not to the navigation container, because update fades that container
    // out entirely when the banner is expanded and the back button has to stay visible.
    addSubview(backButton_);
    navigationContainer_->addSubview(navigationTitleLabel_);
    navigationContainer_->addSubview(navigationFollowButton_);
    // The spinner is a sibling of the button, not its child, so it still shows when setLoading
    // turns the button's alpha to 0. The large button's spinner below is placed the same way.
    navigationContainer_->addSubview(navigationFollowButtonSpinner_);
    addSubview(contentContainer_);
    contentContainer_->addArrangedSubview(titleLabel_);
    contentContainer_->addArrangedSubview(descriptionLabel_);
    addSubview(followButtonContainer_);
    followButtonContainer_->addSubview(followButton_);
    followButtonContainer_->addSubview(followButtonSpinner_);
    // hitTest consults this list: a button missing from it would have its touches sent to the
    // table view.
    buttons_ = {backButton_, navigationFollowButton_, followButton_};
}

void ChannelBannerView::setupConstraints() {
    const double margin = Constants::horizontalMargin;
    // The picture keeps the expanded height and is pinned to the banner's bottom. When the banner
    // is 60 points shorter than expanded, the picture's top therefore lies 60 points above the
    // banner's top, so the picture slides away instead of being squeezed.
    ui::LayoutConstraint::activate({
        backgroundImageView_->leftAnchor().constraintEqualTo(leftAnchor()),
        backgroundImageView_->rightAnchor().constraintEqualTo(rightAnchor()),
        backgroundImageView_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        backgroundImageView_->heightAnchor().constraintEqualToConstant(Constants::expandedHeight),
        backgroundShadowView_->topAnchor().constraintEqualTo(backgroundImageView_->topAnchor()),
        backgroundShadowView_->leftAnchor().constraintEqualTo(backgroundImageView_->leftAnchor()),
        backgroundShadowView_->rightAnchor().constraintEqualTo(backgroundImageView_->rightAnchor()),
        backgroundShadowView_->bottomAnchor().constraintEqualTo(
            backgroundImageView_->bottomAnchor()),
        backButton_->leftAnchor().constraintEqualTo(leftAnchor(), Constants::smallSpacing),
        backButton_->centerYAnchor().constraintEqualTo(navigationContainer_->centerYAnchor()),
        navigationContainer_->leftAnchor().constraintEqualTo(backButton_->rightAnchor()),
        navigationContainer_->rightAnchor().constraintEqualTo(rightAnchor()),
        navigationContainer_->topAnchor().constraintEqualTo(topAnchor(),
                                                            Constants::statusBarHeight),
        navigationContainer_->heightAnchor().constraintEqualToConstant(
            Constants::navigationBarHeight),
        navigationTitleLabel_->leftAnchor().constraintEqualTo(navigationContainer_->leftAnchor()),
        navigationTitleLabel_->rightAnchor().constraintEqualTo(
            navigationFollowButton_->leftAnchor()),
        navigationTitleLabel_->centerYAnchor().constraintEqualTo(backButton_->centerYAnchor()),
        navigationFollowButton_->widthAnchor().constraintEqualToConstant(
            Constants::navigationFollowButtonWidth),
        navigationFollowButton_->heightAnchor().constraintEqualToConstant(
            Constants::navigationBarHeight),
        navigationFollowButton_->topAnchor().constraintEqualTo(navigationContainer_->topAnchor()),
        navigationFollowButton_->rightAnchor().constraintEqualTo(
            navigationContainer_->rightAnchor()),
        navigationFollowButtonSpinner_->centerXAnchor().constraintEqualTo(
            navigationFollowButton_->centerXAnchor()),
        navigationFollowButtonSpinner_->centerYAnchor().constraintEqualTo(
            navigationFollowButton_->centerYAnchor()),
        // The stack's side margins of 16 points are its insets from the header's sides.
        contentContainer_->leftAnchor().constraintEqualTo(leftAnchor(), margin),
        contentContainer_->rightAnchor().constraintEqualTo(rightAnchor(), -margin),
        contentContainer_->centerYAnchor().constraintEqualTo(centerYAnchor()),
        followButtonContainer_->centerXAnchor().constraintEqualTo(centerXAnchor()),
        followButtonContainer_->bottomAnchor().constraintEqualTo(bottomAnchor(), -margin),
        followButton_->topAnchor().constraintEqualTo(followButtonContainer_->topAnchor()),
        followButton_->leftAnchor().constraintEqualTo(followButtonContainer_->leftAnchor()),
        followButton_->rightAnchor().constraintEqualTo(followButtonContainer_->rightAnchor()),
        followButton_->bottomAnchor().constraintEqualTo(followButtonContainer_->bottomAnchor()),
        followButtonSpinner_->centerXAnchor().constraintEqualTo(followButton_->centerXAnchor()),
        followButtonSpinner_->centerYAnchor().constraintEqualTo(followButton_->centerYAnchor()),
    });
}

void ChannelBannerView::didMoveToSuperview() {
    ui::View::didMoveToSuperview();
    ui::View* parent = superview();
    // Without a superview there is nothing to pin to.
    if (!parent)
        return;
    // The constraint is kept so that update can change its constant later. It starts at the
    // expanded height.
    heightConstraint_ = heightAnchor().constraintEqualToConstant(Constants::expandedHeight);
    ui::LayoutConstraint::activate({
        leftAnchor().constraintEqualTo(parent->leftAnchor()),
        rightAnchor().constraintEqualTo(parent->rightAnchor()),
        topAnchor().constraintEqualTo(parent->topAnchor()),
        heightConstraint_,
    });
}

// Until the banner has been given a superview there is no constraint to read, and the expanded
// height it will start with is returned.
double ChannelBannerView::heightConstant() const {
    return heightConstraint_ ? heightConstraint_->constant() : Constants::expandedHeight;
}

void ChannelBannerView::setViewModel(ChannelBannerViewModel viewModel) {
    // Stored before configuring, because the image callback compares its URL with the stored view
    // model. In the other order, an image delivered at once would be checked against the previous
    // URL and dropped.
    viewModel_ = std::move(viewModel);
    configure(viewModel_);
}

void ChannelBannerView::configure(const ChannelBannerViewModel& viewModel) {
    // Set first so that the previous channel's picture does not linger while the new one loads. It
    // also stays when there is no URL or the load brings no image.
    backgroundImageView_->setImage(viewModel.backgroundPlaceholder);
    if (viewModel.backgroundImageUrl) {
        ui::ImageView* const view = backgroundImageView_;
        const QUrl url = *viewModel.backgroundImageUrl;
        // The option leaves setting the picture to the callback, which can then turn down one that
        // arrives late. If channel A's image comes in after the banner has moved on to channel B,
        // the URLs differ and B's picture stays.
        webimage::ImageManager::shared()->loadImage(
            url, webimage::ImageManager::avoidAutoSetImage,
            boundTo(view, [view, url, this](const ui::Image& image, const QByteArray&, const auto&,
                                            auto, bool, const std::optional<QUrl>&) {
                // Only the image of the URL the banner still shows replaces the placeholder.
                if (!image.isNull() && viewModel_.backgroundImageUrl == url)
                    view->setImage(image);
            }));
    }
    // The title goes to both the bar and the large text, which update fades against each other.
    navigationTitleLabel_->setText(viewModel.title);
    titleLabel_->setText(viewModel.title);
    descriptionLabel_->setText(viewModel.description);
    backButton_->setTitle(viewModel.backButtonTitle, ui::ControlState::Normal);
    // Drawn in the button's green tint, as a system button draws its icon.
    navigationFollowButton_->setImage(
        viewModel.navigationFollowImage().withRenderingMode(ui::Image::RenderingMode::Template),
        ui::ControlState::Normal);
    // The first call, from the constructor, also gives the large button its initial title and
    // images.
    followButton_->setIsFollowing(viewModel.isFollowing());
}

// A negative y is the stretch of banner still uncovered above the list. An offset of -100 gives a
// height of 100 before the limits apply; an offset of 30 gives 0, which is raised to the collapsed
// height. Pulling beyond the expanded height does not enlarge the banner further.
void ChannelBannerView::update(const QPointF& contentOffset) {
    double height = std::abs(std::min(contentOffset.y(), 0.0));
    height = std::max(height, Constants::collapsedHeight);
    height = std::min(height, Constants::expandedHeight);
    // Runs from 0 when collapsed to 1 when expanded. The limits above keep it in that range, and
    // the two heights must differ or this divides by zero.
    const double progress = (height - Constants::collapsedHeight) /
                            (Constants::expandedHeight - Constants::collapsedHeight);
    navigationContainer_->setAlpha(1 - progress);
    // Enabled follows the fade, so a bar button that is nearly invisible is passed over by hitTest
    // and its touches reach the table view. The large button is handled the same way with the
    // opposite progress.
    navigationFollowButton_->setEnabled(1 - progress > Constants::buttonEnableThreshold);
    contentContainer_->setAlpha(progress);
    followButtonContainer_->setAlpha(progress);
    followButton_->setEnabled(progress > Constants::buttonEnableThreshold);
    // The dark layer goes from its minimum when expanded to fully opaque when collapsed, which
    // leaves a plain black bar. With a minimum of 0.4, say, half progress gives 0.4 + 0.6 * 0.5 =
    // 0.7.
    backgroundShadowView_->setAlpha(Constants::minimumShadowAlpha +
                                    (1 - Constants::minimumShadowAlpha) * (1 - progress));
    // Before the banner has a superview the fades still apply, but there is no height to change.
    if (heightConstraint_)
        heightConstraint_->setConstant(height);
}

void ChannelBannerView::setLoading(bool loading) {
    isLoading_ = loading;
    for (ui::View* button :
         std::initializer_list<ui::View*>{followButton_, navigationFollowButton_}) {
        // Interaction and alpha are set on the buttons themselves, whereas update sets their
        // enabled state and the alpha of the containers. Scrolling during a request therefore
        // neither brings a button back nor makes it tappable. Using alpha and not hiding also
        // leaves the layout the spinners are centred on untouched.
        button->setUserInteractionEnabled(!loading);
        button->setAlpha(loading ? 0 : 1);
    }
    // The spinners hide themselves when stopped, so starting and stopping is enough.
    for (ui::ActivityIndicatorView* spinner :
         {followButtonSpinner_, navigationFollowButtonSpinner_}) {
        if (loading)
            spinner->startAnimating();
        else
            spinner->stopAnimating();
    }
}

// Lets the list be scrolled by dragging on the banner: a point inside the bounds but on no enabled
// button resolves to the table view. A point outside the bounds hits nothing.
ui::View* ChannelBannerView::hitTest(const QPointF& point) {
    if (!QRectF(QPointF(0, 0), bounds().size()).contains(point))
        return nullptr;
    for (ui::Control* control : buttons_) {
        if (!control->isEnabled())
            continue;
        // Each button checks the point in its own coordinates. A button blocked by setLoading can
        // still be enabled and so still match; the ordinary hit test then decides who gets the
        // touch.
        if (control->pointInside(convertTo(point, control)))
            return ui::View::hitTest(point);
    }
    // Null when the banner was given no table view, so such touches hit nothing here.
    return passthroughTableView_.data();
}

void ChannelBannerView::backButtonTapped() {
    if (const auto delegate = delegate_.lock())
        delegate->channelBannerViewDidTapBack(this);
}

// The banner changes none of its own state on a tap. The owner shows progress through setLoading
// and the new follow state through setViewModel.
void ChannelBannerView::followButtonTapped(bool fromNavigationBar) {
    if (const auto delegate = delegate_.lock())
        delegate->channelBannerViewDidTapFollow(this, fromNavigationBar);
}

} // namespace ferrolin
