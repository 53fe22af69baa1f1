// The card of a video the service hosts itself: the video card's preview, with a player under
// it that plays the video in place when the member taps the play symbol. The preview fades out
// while the video plays and back in when it stops: when another native video starts, when the
// app resigns active, when the card leaves the screen (`pauseIfPlaying`), when it is given
// another item, when the video ends or when it cannot load. Only the play symbol takes taps; it
// also reports the tap to the card actions.
#pragma once

#include "Views/NativeVideoViewController.h"
#include "Views/VideoContentCard.h"
#include "platform/foundation/NotificationCenter.h"

#include <memory>

namespace ferrolin {

class NativeVideoContentCard : public VideoContentCard, public VideoLoadingDelegate {
    Q_OBJECT
public:
    NativeVideoContentCard(Style style, const QString& reuseIdentifier);
    ~NativeVideoContentCard() override;

    /// A card given another item stops the previous item's video and shows its preview again.
    void setItem(std::shared_ptr<ZRFeedItem> item) override;

    bool isPlaying() const { return isPlaying_; }
    /// Fades the preview out (playing) or in over 0.3 seconds, also for the same value.
    void setPlaying(bool playing);
    NativeVideoViewController& videoController() { return *videoController_; }

    /// Starts the video of a published item unless it plays already.
    void playInPlace();
    void pauseIfPlaying();
    void setPreviewAlpha(double alpha);

    void videoLoadingFailed(const std::optional<ZRAPIError>& error) override;
    /// The play symbol's: Return or Space on the card plays it as a tap on the symbol does.
    ui::TapGestureRecognizer* choosingTap() const override;

protected:
    void setupViews() override;
    void setupConstraints() override;
    void cardTapped() override;

private:
    void playerDidPauseVideo(const foundation::Notification& notification);

    std::shared_ptr<NativeVideoViewController> videoController_;
    bool isPlaying_ = false;
    std::vector<foundation::NotificationCenter::ObserverToken> observers_;
};

} // namespace ferrolin
