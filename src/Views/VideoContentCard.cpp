/*
 * Builds the video card in two phases. The constructors create and style the views; setupViews()
 * then nests them in the preview container, and setupConstraints() ties the text to the preview's
 * bottom edge. For an item, configure() starts the picture load, then replaces the preview's
 * constraints with ones that fit the item's content tag and video height. The play symbol and the
 * spinner take turns: one is hidden or stopped while the other shows.
 */
#include "Views/VideoContentCard.h"

#include "Extensions/BoundToContext.h"
#include "Views/AnimatedImage.h"
#include "Views/ContentCardHudView.h"
#include "Views/VideoContentCardViewModel.h"
#include "Views/ZRAnimatedImageView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {
namespace {

constexpr double playSide = 80;
constexpr double durationInset = 8;
// Bottom distance of the description with the HUD shown and hidden; the 30 points between them are
// what hiding the HUD frees.
constexpr double videoBottomWithHud = 46;
constexpr double videoBottomWithoutHud = 16;

} // namespace

// While this constructor runs, virtual calls stop at this class's overrides. A derived card
// therefore uses the DeferSetup constructor and finishes the set-up in its own, once its overrides
// are reachable.
VideoContentCard::VideoContentCard(Style style, const QString& reuseIdentifier)
    : VideoContentCard(style, reuseIdentifier, DeferSetup()) {
    finishSetup();
}

// Creates and styles the views but adds none to the card, so a derived class can still act before
// set-up is finished.
VideoContentCard::VideoContentCard(Style style, const QString& reuseIdentifier, DeferSetup)
    : FeedContentCard(style, reuseIdentifier), previewContainer_(new ui::View()),
      playImageView_(new ui::ImageView(ui::Image::named(u"play_btn"_qs))),
      overlayView_(new ui::View()), durationLabel_(new ui::Label()) {
    playImageView_->setContentMode(ui::ContentMode::ScaleToFill);
    playImageView_->setUserInteractionEnabled(true);
    // An alpha of 97/255 dims the picture by about 38 percent.
    overlayView_->setBackgroundColor(ui::Color::rgb255(61, 61, 61, 97.0 / 255));
    durationLabel_->setFont(ui::Font::boldSystem(12));
    durationLabel_->setTextColor(ui::Color::whiteColor());
    durationLabel_->setBackgroundColor(ui::Color::black().withAlpha(122.0 / 255));
    durationLabel_->setTextAlignment(ui::TextAlignment::Right);
    durationLabel_->setNumberOfLines(1);
}

void VideoContentCard::setupViews() {
    FeedContentCard::setupViews();
    // Later subviews lie on top: the overlay dims the picture and the spinner, while the play
    // symbol and the duration stay at full brightness above it.
    for (ui::View* view : std::initializer_list<ui::View*>{
             cardImageView(), loadingSpinner(), overlayView_, playImageView_, durationLabel_})
        previewContainer_->addSubview(view);
    mainContainer()->addSubview(previewContainer_);
}

void VideoContentCard::setupConstraints() {
    FeedContentCard::setupConstraints();
    ui::View* container = mainContainer();
    ui::View* preview = previewContainer_;
    const double inset = Constants::inset;
    // No height yet, as it depends on the item. The set is kept in a member because configure()
    // has to deactivate it before putting its own in place.
    previewConstraints_ = {
        preview->topAnchor().constraintEqualTo(container->topAnchor()),
        preview->leftAnchor().constraintEqualTo(container->leftAnchor()),
        preview->rightAnchor().constraintEqualTo(container->rightAnchor()),
    };
    ui::LayoutConstraint::activate(previewConstraints_);
    // Kept so that setHudVisible() can change its constant later.
    descriptionBottomConstraint_ = makeDescriptionBottomConstraint(videoBottomWithHud);
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints;
    // The cast gives both elements the type ui::View*; with two different pointer types the list's
    // type could not be deduced.
    for (ui::View* filler : {static_cast<ui::View*>(cardImageView()), overlayView_}) {
        constraints.push_back(filler->topAnchor().constraintEqualTo(preview->topAnchor()));
        constraints.push_back(filler->leftAnchor().constraintEqualTo(preview->leftAnchor()));
        constraints.push_back(filler->rightAnchor().constraintEqualTo(preview->rightAnchor()));
        constraints.push_back(filler->bottomAnchor().constraintEqualTo(preview->bottomAnchor()));
    }
    ui::LayoutConstraint::activate(constraints);
    // The title hangs 16 points below the preview, so a change of the preview's height moves the
    // text with it.
    ui::LayoutConstraint::activate({
        loadingSpinner()->centerXAnchor().constraintEqualTo(cardImageView()->centerXAnchor()),
        loadingSpinner()->centerYAnchor().constraintEqualTo(cardImageView()->centerYAnchor()),
        playImageView_->widthAnchor().constraintEqualToConstant(playSide),
        playImageView_->heightAnchor().constraintEqualToConstant(playSide),
        playImageView_->centerXAnchor().constraintEqualTo(preview->centerXAnchor()),
        playImageView_->centerYAnchor().constraintEqualTo(preview->centerYAnchor()),
        durationLabel_->rightAnchor().constraintEqualTo(preview->rightAnchor(), -durationInset),
        durationLabel_->bottomAnchor().constraintEqualTo(preview->bottomAnchor(), -durationInset),
        titleLabel()->leftAnchor().constraintEqualTo(leftAnchor(), inset),
        titleLabel()->rightAnchor().constraintEqualTo(rightAnchor(), -inset),
        titleLabel()->topAnchor().constraintEqualTo(preview->bottomAnchor(), 16),
        descriptionView()->rightAnchor().constraintEqualTo(titleLabel()->rightAnchor()),
        descriptionBottomConstraint_,
    });
    ui::LayoutConstraint::activate(textColumnConstraints(container->rightAnchor(), inset));
}

void VideoContentCard::configure(const std::shared_ptr<FeedContentCardViewModel>& viewModel) {
    FeedContentCard::configure(viewModel);
    if (viewModel->hasImage()) {
        // The waiting state is set before the load starts, so a callback that runs at once still
        // has the last word.
        loadingSpinner()->startAnimating();
        playImageView_->setHidden(true);
        viewModel->loadImage(boundTo(this, [this](const LoadImageResult& result) {
            // A GIF preview shows too (its frames), not only a still picture.
            showLoadedPicture(result);
            loadingSpinner()->stopAnimating();
            playImageView_->setHidden(false);
        }));
    } else {
        // Nothing to load: the play symbol shows at once, also on a card reused while the
        // previous item's preview was loading.
        loadingSpinner()->stopAnimating();
        playImageView_->setHidden(false);
    }
    ui::View* container = mainContainer();
    // Deactivated while the vector still holds them, since the assignment below drops these
    // handles. Left active, the old top constraint with offset 0 would contradict a new one offset
    // by the content tag's height.
    ui::LayoutConstraint::deactivate(previewConstraints_);
    previewConstraints_ = {
        previewContainer_->topAnchor().constraintEqualTo(container->topAnchor(),
                                                         viewModel->contentTagHeight()),
        previewContainer_->leftAnchor().constraintEqualTo(container->leftAnchor()),
        previewContainer_->rightAnchor().constraintEqualTo(container->rightAnchor()),
    };
    // Duration and preview height come from the video model alone, hence the cast. The height
    // joins the same set, so the next configure() removes it together with the other three.
    if (const auto* video = dynamic_cast<const VideoContentCardViewModel*>(viewModel.get())) {
        durationLabel_->setText(video->duration());
        previewConstraints_.push_back(
            previewContainer_->heightAnchor().constraintEqualToConstant(video->previewHeight()));
    }
    ui::LayoutConstraint::activate(previewConstraints_);
}

// Hiding the HUD moves the constant from -46 to -16. The null check covers a call made before
// setupConstraints() has created the constraint.
void VideoContentCard::setHudVisible(bool visible) {
    hudView()->setHidden(!visible);
    if (descriptionBottomConstraint_)
        descriptionBottomConstraint_->setConstant(visible ? -videoBottomWithHud
                                                          : -videoBottomWithoutHud);
}

} // namespace ferrolin
