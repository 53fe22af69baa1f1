// Plays the service's own video of a feed item, on the platform's media layer, with the
// platform player's standard controls. Before each load it asks the video loader for the
// video's current address and access cookies. Native videos play one at a time: starting one
// posts the pause notification with the item's id, and every other card pauses. A card owns one
// controller for its whole life and embeds its view; the router presents one full screen, with
// a back button (Escape too) since the screen never leaves by itself. Presented, the player has
// the keyboard's keys.
//
// A start waits for the video: the spinner turns until it can play. A failed load reaches the
// delegate; when a start was waiting, the spinner stops and the error shows in a toast. An
// answer that arrives after a newer load, a pause or another item is dropped. The end of a
// video stops and rewinds only its own player. Main thread only, like the player's reports.
#pragma once

#include "Models/ZRAPIError.h"
#include "platform/media/VideoPlayerControls.h"
#include "platform/media/VideoPlayerView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class ZRFeedVideoItem;
class ZRStatusAlertController;
class ZRVideoLoader;
struct VideoAsset;

/// Hears that the video of the controller's item could not be loaded.
class VideoLoadingDelegate {
public:
    virtual ~VideoLoadingDelegate() = default;
    virtual void videoLoadingFailed(const std::optional<ZRAPIError>& error) = 0;
};

/// What a native video player reaches: the loader its screen was given (with none, no video
/// loads) and the alerts, the app's shared ones by default.
struct NativeVideoServices {
    ZRVideoLoader* loader = nullptr;
    ZRStatusAlertController* alerts = nullptr;
};

class NativeVideoViewController : public ui::ViewController {
    Q_OBJECT
public:
    /// Posted when a native video starts ("exclude_id": the id of its item) and when the app
    /// resigns active (no user info): every other playing card pauses.
    static const QString pauseNotification;
    /// Posted when the app becomes active: every card reloads its item's video.
    static const QString loadVideoNotification;

    using Services = NativeVideoServices;

    /// With `autoPlayVideo`, the video starts once the view has loaded (the full screen).
    explicit NativeVideoViewController(bool autoPlayVideo, Services services = {});
    ~NativeVideoViewController() override;

    const std::shared_ptr<ZRFeedVideoItem>& item() const { return item_; }
    /// The loader of the next load; the card of a feed gets its screen's.
    void setVideoLoader(ZRVideoLoader* loader) { services_.loader = loader; }
    /// Nothing loads until `play` or `loadVideo`.
    void setItem(std::shared_ptr<ZRFeedVideoItem> item);
    /// Loads the item's video afresh, tells the other players to pause and plays it once it
    /// can; nothing without an item.
    void play();
    /// Stops and drops the video (the next `play` loads it again) and any start still waiting.
    void pause();
    /// Asks for the item's video again and gives it to the player without playing it;
    /// nothing without an item or a loader.
    void loadVideo();
    /// The sound was taken away (`began`) or given back. A video that was playing stops;
    /// when the interruption ends it loads again and goes on.
    void handleAudioInterruption(bool began);

    bool autoPlayVideo() const { return autoPlayVideo_; }
    bool isSpinning() const;
    media::VideoPlayer* player() const { return player_; }
    media::VideoPlayerView* playerView() const { return playerView_; }
    media::VideoPlayerControls* controls() const { return controls_; }
    ui::Button* backButton() const { return backButton_; }

    /// Held weakly (a plain pointer): the card that owns the controller.
    VideoLoadingDelegate* delegate = nullptr;
    /// The video played to its end (its own, never another player's).
    std::function<void()> onEnded;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    ui::View* preferredFocusedView() override { return controls_; }
    int supportedInterfaceOrientations() const override { return 30; }

private:
    void assetLoaded(const std::optional<VideoAsset>& asset,
                     const std::optional<ZRAPIError>& error);
    /// `error` goes to the delegate; `shown` is the toast's when a start was waiting.
    void loadingFailed(const std::optional<ZRAPIError>& error,
                       const std::optional<ZRAPIError>& shown);
    void playerReady();
    void stopAndRewind();
    void stopSpinner();

    Services services_;
    bool autoPlayVideo_;
    bool isActive_ = false;
    std::shared_ptr<ZRFeedVideoItem> item_;
    /// Counts loads, so that only the answer of the latest one is taken.
    quint64 loadGeneration_ = 0;
    media::VideoPlayer* player_;
    QPointer<media::VideoPlayerView> playerView_;
    QPointer<ui::ActivityIndicatorView> spinner_;
    QPointer<media::VideoPlayerControls> controls_;
    QPointer<ui::Button> backButton_;
};

} // namespace ferrolin
