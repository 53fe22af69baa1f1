/*
 * Builds a fixed-size card on a dimmed full-screen view and turns its buttons into a plain
 * dismissal or a consent request. The constructor takes what it needs from the session,
 * viewDidLoad creates and places the parts, and setupView fills in what depends on the media
 * source and the session. After a tap on the allow button, control passes through requestAccess,
 * its completion and the dismissal before it reaches the stored action.
 */
#include "Controllers/MediaPicker/MediaAccessPermissionsViewController.h"

#include "Controllers/MediaPicker/MediaAccessPermissionsController.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/V350.h"
#include "Lib/SessionCache.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

namespace {

// The parts' frames are worked out from these in the card's own coordinates, so a new size moves
// the close button, the picture, the labels' widths and the allow button with it.
constexpr double cardWidth = 311;
constexpr double cardHeight = 400;

} // namespace

MediaAccessPermissionsViewController::MediaAccessPermissionsViewController(
    MediaSource mediaSource, std::function<void()> successAction, const SessionCache* session)
    : mediaSource_(mediaSource), successAction_(std::move(successAction)) {
    // Takes the name and the colour out at once and keeps no pointer to the session. Without a
    // session both stay unset; a session without a program still gives the name.
    if (session) {
        appName_ = session->appName();
        if (session->program())
            secondaryColor_ = session->program()->secondaryColor;
    }
}

std::shared_ptr<MediaAccessPermissionsViewController> MediaAccessPermissionsViewController::show(
    MediaSource mediaSource, ui::ViewController* viewController,
    std::function<void()> successAction, const SessionCache* session) {
    auto card = std::make_shared<MediaAccessPermissionsViewController>(
        mediaSource, std::move(successAction), session);
    // The screen underneath has to stay visible, because loadView's background is only 40 percent
    // black.
    card->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
    viewController->present(card, true);
    return card;
}

void MediaAccessPermissionsViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
    view()->setBackgroundColor(ui::Color::black().withAlpha(0.4));
}

void MediaAccessPermissionsViewController::viewDidLoad() {
    const QRectF bounds = view()->bounds();
    // Centred in the bounds the view has when it loads: 800 wide puts the card's left edge at (800
    // - 311) / 2 = 244.5.
    containerView_ =
        new ui::View(QRectF((bounds.width() - cardWidth) / 2, (bounds.height() - cardHeight) / 2,
                            cardWidth, cardHeight));
    containerView_->setBackgroundColor(ui::Color::whiteColor());
    closeButton_ = new ui::Button(QRectF(cardWidth - 44, 4, 40, 40));
    closeButton_->setRespondsToEscape(true);
    closeButton_->setTitle(QStringLiteral("\u2715"));
    closeButton_->setTitleColor(ui::Color::white(0.55));
    closeButton_->titleLabel()->setFont(ui::Font::system(18));
    closeButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { closeButtonTapped(); });
    // Starts without a picture, which setupView chooses by source; 120 wide in a card of 311
    // leaves 95.5 on either side.
    typeImageView_ = new ui::ImageView(ui::Image(), QRectF((cardWidth - 120) / 2, 44, 120, 120));
    typeImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    titleLabel_ = new ui::Label(QRectF(24, 184, cardWidth - 48, 28));
    titleLabel_->setFont(ui::Font::system(20, ui::Font::Weight::Semibold));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    descriptionLabel_ = new ui::Label(QRectF(24, 220, cardWidth - 48, 80));
    descriptionLabel_->setFont(ui::Font::system(15));
    descriptionLabel_->setTextColor(ui::Color::white(0.4));
    descriptionLabel_->setTextAlignment(ui::TextAlignment::Center);
    // Zero lifts the limit on lines, so the description can wrap within its 80 points of height.
    descriptionLabel_->setNumberOfLines(0);
    // The top is 400 - 72 = 328 and the height 48, which leaves 24 below the button, the same as
    // at its sides.
    allowButton_ = new ui::Button(QRectF(24, cardHeight - 72, cardWidth - 48, 48));
    allowButton_->setTitleColor(ui::Color::whiteColor());
    allowButton_->titleLabel()->setFont(ui::Font::system(15, ui::Font::Weight::Semibold));
    allowButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { allowButtonTapped(); });
    for (ui::View* part : std::initializer_list<ui::View*>{
             closeButton_, typeImageView_, titleLabel_, descriptionLabel_, allowButton_})
        containerView_->addSubview(part);
    view()->addSubview(containerView_);
    // Comes last because setupView uses the views made above without checking them.
    setupView();
}

void MediaAccessPermissionsViewController::setupView() {
    containerView_->setClipsToBounds(true);
    containerView_->setCornerRadius(23);
    // secondaryColor_ may be unset here; choosing a colour for that case is left to the palette.
    allowButton_->setBackgroundColor(ColorPalette::programSecondaryColor(secondaryColor_));
    allowButton_->setCornerRadius(2);
    allowButton_->setTitle(V350::submissionPermissionsAllowButtonTitle());
    const bool library = mediaSource_ == MediaSource::photoLibrary;
    typeImageView_->setImage(ui::Image::named(library
                                                  ? QStringLiteral("permissions-file-image")
                                                  : QStringLiteral("permissions-camera-image")));
    titleLabel_->setText(library ? V350::submissionPermissionsLibraryTitle()
                                 : V350::submissionPermissionsCameraTitle());
    // Without a session the description is built with an empty name.
    const QString appName = appName_.value_or(QString());
    descriptionLabel_->setText(library ? V350::submissionPermissionsLibraryDescription(appName)
                                       : V350::submissionPermissionsCameraDescription(appName));
}

void MediaAccessPermissionsViewController::closeButtonTapped() {
    dismiss(true);
}

void MediaAccessPermissionsViewController::allowButtonTapped() {
    // The request holds the card until it answers. The action runs once the card has gone:
    // an action that presents a screen (the picker) could not while the card is leaving.
    auto self = std::static_pointer_cast<MediaAccessPermissionsViewController>(shared_from_this());
    MediaAccessPermissionsController::requestAccess(
        mediaSource_, [self](MediaSourceAuthorizationStatus status) {
            // Any other status closes the card without running the action and without a further
            // message.
            const bool granted = status == MediaSourceAuthorizationStatus::authorized;
            // The completion holds the card too, so that successAction_ still exists when the
            // dismissal has ended and nobody else may be keeping the card.
            self->dismiss(true, [self, granted] {
                if (granted && self->successAction_)
                    self->successAction_();
            });
        });
}

} // namespace ferrolin
