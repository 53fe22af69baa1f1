/*
 * Drives one player and its view for a feed item and passes the player's end and failure on to its
 * owner. With auto-play on, setItem starts playback at once; play loads the source if needed,
 * posts the pause notification and then starts the player.
 */
#include "Controllers/NativeVideoViewController.h"

#include "Models/ZRFeedVideoItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/VideoPlayer.h"

#include <QJsonObject>
#include <QVariantMap>

namespace ferrolin {

const QString NativeVideoViewController::pauseNotification = u"NativeVideoPauseNotification"_qs;
const QString NativeVideoViewController::loadVideoNotification =
    u"NativeVideoLoadVideoNotification"_qs;

NativeVideoViewController::NativeVideoViewController(bool autoPlayVideo)
    : autoPlayVideo_(autoPlayVideo), player_(std::make_unique<media::VideoPlayer>()),
      view_(new media::VideoPlayerView()) {
    view_->setPlayer(player_.get());
    // onEnded is looked up when the video ends, so it can be set or replaced after construction.
    player_->onEnded = [this] {
        if (onEnded)
            onEnded();
    };
    player_->onFailed = [this](const QString& reason) {
        if (delegate)
            delegate->videoLoadingFailed(ZRAPIError(reason));
    };
}

NativeVideoViewController::~NativeVideoViewController() {
    // The view belongs to the view tree it is in; without one, to the controller.
    if (view_ && !view_->superview())
        delete view_;
}

void NativeVideoViewController::setItem(std::shared_ptr<ZRFeedVideoItem> item) {
    item_ = std::move(item);
    if (autoPlayVideo_)
        play();
}

void NativeVideoViewController::play() {
    if (!item_)
        return;
    // Playing the same address again goes on without a reload; a changed address or an empty
    // player loads first.
    if (player_->source() != item_->videoUrl.value_or(QUrl()) ||
        player_->state() == media::VideoPlayer::State::Empty)
        loadVideo();
    foundation::NotificationCenter::defaultCenter().post(
        pauseNotification, nullptr, QVariantMap{{u"exclude_id"_qs, item_->Id}});
    player_->play();
}

void NativeVideoViewController::pause() {
    player_->pause();
}

void NativeVideoViewController::loadVideo() {
    if (!item_)
        return;
    if (!item_->videoUrl) {
        // No error is passed for an item without an address, whereas a failure from the player
        // carries its reason.
        if (delegate)
            delegate->videoLoadingFailed(std::nullopt);
        return;
    }
    player_->setSource(*item_->videoUrl);
}

} // namespace ferrolin
