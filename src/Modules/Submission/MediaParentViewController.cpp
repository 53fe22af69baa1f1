/*
 * Lays a picker over a white panel at the bottom of a clear, screen-sized view and turns each
 * closing gesture into a cancelled selection. The panel is made in loadView, the picker joins as a
 * child controller in viewDidLoad, and each layout pass gives both the same frame. Swipe, outside
 * tap and escape all end in viewSwiped, which dismisses first and tells the delegate afterwards.
 */
#include "Modules/Submission/MediaParentViewController.h"

#include "Controllers/MediaPicker/SubmissionPhotosViewController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

MediaParentViewController::MediaParentViewController(
    std::optional<media::MediaType> mediaType,
    std::weak_ptr<SubmissionPhotosViewControllerDelegate> photosDelegate)
    : mediaType_(mediaType), photosDelegate_(std::move(photosDelegate)) {}

// The picker is looked up as the first child instead of being kept in a field, so this is null
// until viewDidLoad has run, and would be null if a child of another type came first.
SubmissionPhotosViewController* MediaParentViewController::picker() const {
    const auto& children = childViewControllers();
    return children.empty() ? nullptr
                            : qobject_cast<SubmissionPhotosViewController*>(children.front().get());
}

void MediaParentViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
    view()->setBackgroundColor(ui::Color::clear());
    photosBackgroundView_ = new ui::View();
    photosBackgroundView_->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(photosBackgroundView_);
}

void MediaParentViewController::viewDidLoad() {
    setupPhotosViewController();
    setupGestures();
}

void MediaParentViewController::setupPhotosViewController() {
    auto picker = std::make_shared<SubmissionPhotosViewController>();
    picker->setMediaType(mediaType_.value_or(media::MediaType::image));
    picker->setCropAspectRatio(CropAspectRatioPreset::original);
    picker->setDelegate(photosDelegate_);
    addChildViewController(picker);
    view()->addSubview(picker->view());
    picker->didMoveToParentViewController(this);
}

void MediaParentViewController::setupGestures() {
    auto swipe = std::make_shared<ui::SwipeGestureRecognizer>(
        [this](ui::GestureRecognizer&) { viewSwiped(); });
    swipe->setDirection(ui::SwipeGestureRecognizer::Down);
    auto tap = std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { viewSwiped(); });
    // Only a tap outside the panel closes the sheet.
    tap->shouldBegin = [this](ui::GestureRecognizer& recognizer) {
        // Location and frame are both in view() coordinates. With a 1000-high view the panel
        // starts at y 380, so a tap at 200 closes and one at 700 does not.
        return photosBackgroundView_ &&
               !photosBackgroundView_->frame().contains(recognizer.location(view()));
    };
    view()->addGestureRecognizer(swipe);
    view()->addGestureRecognizer(tap);
}

void MediaParentViewController::viewDidLayoutSubviews() {
    const QRectF bounds = view()->bounds();
    const double height = bounds.height() * panelHeightShare;
    photosBackgroundView_->setFrame(QRectF(0, bounds.height() - height, bounds.width(), height));
    // The picker's view is a sibling of the panel, not its subview, so it can take the panel's
    // frame unchanged.
    if (SubmissionPhotosViewController* photos = picker())
        photos->view()->setFrame(photosBackgroundView_->frame());
}

bool MediaParentViewController::performEscape() {
    viewSwiped();
    return true;
}

void MediaParentViewController::viewSwiped() {
    SubmissionPhotosViewController* photos = picker();
    if (!photos)
        return;
    // The completion runs after the dismissal and so captures no `this`; the guarded pointer and
    // the weak delegate are checked again there, as either may be gone by then.
    QPointer<SubmissionPhotosViewController> guarded = photos;
    const auto delegate = photosDelegate_;
    dismiss(true, [guarded, delegate] {
        const auto owner = delegate.lock();
        if (!owner || !guarded)
            return;
        if (guarded->mediaType() == media::MediaType::image)
            owner->didSelectPhoto(std::nullopt, std::nullopt, *guarded);
        else if (owner->takesVideos())
            owner->didSelectVideo(std::nullopt, std::nullopt, std::nullopt, *guarded);
    });
}

} // namespace ferrolin
