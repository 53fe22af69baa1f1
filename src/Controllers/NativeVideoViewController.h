// Plays the service's own video of a feed item in place, on the platform's media layer. Native
// videos play one at a time: starting one posts the pause notification with the item's id, and
// every other player pauses. A card owns one controller for its whole life and embeds its view.
#pragma once

#include "API/ZRAPIError.h"
#include "platform/media/VideoPlayerView.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace media {
class VideoPlayer;
}

namespace ferrolin {

class ZRFeedVideoItem;

/// Hears that the video of the controller's item could not be loaded.
class VideoLoadingDelegate {
public:
    virtual ~VideoLoadingDelegate() = default;
    virtual void videoLoadingFailed(const std::optional<ZRAPIError>& error) = 0;
};

class NativeVideoViewController {
public:
    /// Posted when a native video starts ("exclude_id": the id of its item) and when the app
    /// resigns active (no user info): every other playing video pauses.
    static const QString pauseNotification;
    /// Posted when the app becomes active: every player reloads its item's video.
    static const QString loadVideoNotification;

    explicit NativeVideoViewController(bool autoPlayVideo);
    ~NativeVideoViewController();

    const std::shared_ptr<ZRFeedVideoItem>& item() const { return item_; }
    /// Takes the item's video address; nothing loads until `play` or `loadVideo`.
    void setItem(std::shared_ptr<ZRFeedVideoItem> item);
    /// Loads the item's video when needed, tells the other players to pause and plays.
    void play();
    void pause();
    /// Loads the item's video again without playing it; nothing without an item.
    void loadVideo();

    media::VideoPlayerView* view() const { return view_; }
    media::VideoPlayer* player() const { return player_.get(); }
    /// Held weakly (a plain pointer): the card that owns the controller.
    VideoLoadingDelegate* delegate = nullptr;
    /// The video played to its end.
    std::function<void()> onEnded;

private:
    bool autoPlayVideo_;
    std::shared_ptr<ZRFeedVideoItem> item_;
    std::unique_ptr<media::VideoPlayer> player_;
    media::VideoPlayerView* view_;
};

} // namespace ferrolin
