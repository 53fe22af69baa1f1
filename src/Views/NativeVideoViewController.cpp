#include "Views/NativeVideoViewController.h"

#include "API/ZRVideoLoader.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/ImageZR.h"
#include "Models/ZRFeedVideoItem.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/LayoutConstraint.h"

#include <QVariantMap>

namespace ferrolin {

const QString NativeVideoViewController::pauseNotification = u"NativeVideoPauseNotification"_qs;
const QString NativeVideoViewController::loadVideoNotification =
    u"NativeVideoLoadVideoNotification"_qs;

namespace {

NativeVideoViewController::Services
nativeVideoDefaults(NativeVideoViewController::Services services) {
    if (!services.alerts)
        services.alerts = &ZRStatusAlertController::shared();
    return services;
}

const QString nativeVideoLoadingErrorTitle = u"Error loading asset"_qs;

} // namespace

NativeVideoViewController::NativeVideoViewController(bool autoPlayVideo, Services services)
    : services_(nativeVideoDefaults(services)), autoPlayVideo_(autoPlayVideo),
      player_(new media::VideoPlayer(this)) {
    player_->onReady = boundTo(this, [this] { playerReady(); });
    player_->onEnded = boundTo(this, [this] { stopAndRewind(); });
    player_->onFailed = boundTo(this, [this](const QString& reason) {
        loadingFailed(ZRAPIError(reason), ZRAPIError(nativeVideoLoadingErrorTitle));
    });
}

NativeVideoViewController::~NativeVideoViewController() {
    // The player's reports stop here; the view goes with the base class.
    player_->onReady = nullptr;
    player_->onEnded = nullptr;
    player_->onFailed = nullptr;
}

void NativeVideoViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::black());
    playerView_ = new media::VideoPlayerView;
    playerView_->setPlayer(player_);
    spinner_ = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::White);
    controls_ = new media::VideoPlayerControls;
    controls_->setPlayer(player_);
    view()->addSubview(playerView_);
    view()->addSubview(spinner_);
    view()->addSubview(controls_);
    ui::LayoutConstraint::activate({
        playerView_->topAnchor().constraintEqualTo(view()->topAnchor()),
        playerView_->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        playerView_->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        playerView_->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
        spinner_->centerXAnchor().constraintEqualTo(view()->centerXAnchor()),
        spinner_->centerYAnchor().constraintEqualTo(view()->centerYAnchor()),
        controls_->topAnchor().constraintEqualTo(view()->topAnchor()),
        controls_->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        controls_->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        controls_->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
    });
    if (autoPlayVideo_)
        play();
}

void NativeVideoViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Only a presented player appears (a card's never does). The platform's full-screen
    // player brings its own way out; this one has a back button in the top left corner.
    if (!presentingViewController() || backButton_)
        return;
    backButton_ = new ui::Button;
    const ui::Image chevron = ui::Image::named(u"chevron-back"_qs);
    backButton_->setImage(ImageZR::tinted(chevron, ui::Color::whiteColor()).value_or(chevron));
    backButton_->addAction(ui::ControlEvent::TouchUpInside, boundTo(this, [this] {
                               pause();
                               dismiss(true);
                           }));
    backButton_->setRespondsToEscape(true);
    view()->addSubview(backButton_);
    ui::LayoutConstraint::activate({
        backButton_->leftAnchor().constraintEqualTo(view()->leftAnchor(), 10),
        backButton_->topAnchor().constraintEqualTo(view()->topAnchor(), 20),
        backButton_->widthAnchor().constraintEqualToConstant(40),
        backButton_->heightAnchor().constraintEqualToConstant(40),
    });
}

void NativeVideoViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // Full screen, the player's keys (Space, Left, Right) work at once, whatever opened it.
    if (presentingViewController())
        controls_->takeKeys();
}

void NativeVideoViewController::setItem(std::shared_ptr<ZRFeedVideoItem> item) {
    if (!item || !item_ || item->Id != item_->Id) {
        // An answer for the previous item never reaches the player; the same item, read
        // again, keeps what is loaded.
        ++loadGeneration_;
        player_->setSource(QUrl());
    }
    item_ = std::move(item);
}

bool NativeVideoViewController::isSpinning() const {
    return spinner_ && spinner_->isAnimating();
}

void NativeVideoViewController::play() {
    if (!item_)
        return;
    loadVideo();
    // The others stop at once; this one starts when its video can play.
    foundation::NotificationCenter::defaultCenter().post(
        pauseNotification, nullptr, QVariantMap{{u"exclude_id"_qs, item_->Id}});
    autoPlayVideo_ = true;
    if (spinner_)
        spinner_->startAnimating();
}

void NativeVideoViewController::pause() {
    // A start still waiting for its video is called off too, so that a late answer does not
    // play under a card that shows its preview again.
    ++loadGeneration_;
    autoPlayVideo_ = false;
    stopSpinner();
    player_->pause();
    player_->setSource(QUrl());
}

void NativeVideoViewController::loadVideo() {
    if (!item_ || !services_.loader)
        return;
    player_->setSource(QUrl());
    const quint64 generation = ++loadGeneration_;
    services_.loader->load(
        *item_, boundTo(this, [this, generation](const std::optional<VideoAsset>& asset,
                                                 const std::optional<ZRAPIError>& error) {
            if (generation == loadGeneration_)
                assetLoaded(asset, error);
        }));
}

void NativeVideoViewController::assetLoaded(const std::optional<VideoAsset>& asset,
                                            const std::optional<ZRAPIError>& error) {
    if (error) {
        loadingFailed(error, error);
        return;
    }
    if (!asset) {
        loadingFailed(ZRAPIError(nativeVideoLoadingErrorTitle),
                      ZRAPIError(nativeVideoLoadingErrorTitle));
        return;
    }
    player_->setSource(asset->url, asset->cookieHeader);
}

void NativeVideoViewController::loadingFailed(const std::optional<ZRAPIError>& error,
                                              const std::optional<ZRAPIError>& shown) {
    if (delegate)
        delegate->videoLoadingFailed(error);
    if (!autoPlayVideo_)
        return;
    // The member is waiting for this video: the wait ends with the reason.
    autoPlayVideo_ = false;
    stopSpinner();
    services_.alerts->showError(shown);
}

void NativeVideoViewController::playerReady() {
    if (!item_ || !autoPlayVideo_ || !isViewLoaded())
        return;
    player_->play();
    autoPlayVideo_ = false;
    stopSpinner();
}

void NativeVideoViewController::stopAndRewind() {
    // Only this player's video ended: it goes back to its start, paused, and stays loaded.
    player_->pause();
    const QPointer<NativeVideoViewController> self(this);
    if (onEnded)
        onEnded();
    if (self)
        player_->seek(0);
}

void NativeVideoViewController::handleAudioInterruption(bool began) {
    if (began) {
        if (player_->state() == media::VideoPlayer::State::Playing) {
            isActive_ = true;
            pause();
        }
        return;
    }
    if (!isActive_)
        return;
    isActive_ = false;
    // The pause dropped the video: it loads again before it goes on.
    play();
}

void NativeVideoViewController::stopSpinner() {
    if (spinner_)
        spinner_->stopAnimating();
}

} // namespace ferrolin
