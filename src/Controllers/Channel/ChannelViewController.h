// The page of one content channel: the channel's feed under its collapsing banner, with a back
// button and follow and unfollow of the channel.
//
// The banner follows three sources: the feed table's offset (collapse), the feed's items (its
// background) and the stored channel record, whose change carries the outcome of a follow. A
// follow is not optimistic: the banner shows spinners until the service's answer is stored, or
// until the request fails, when the spinners end and the error is shown.
#pragma once

#include "Controllers/Feed/FeedViewController.h"
#include "Views/ChannelBanner/ChannelBannerView.h"
#include "platform/objectdb/NotificationToken.h"
#include "platform/ui/NavigationController.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace ferrolin {

class ChannelViewController : public FeedViewController {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double pullToRefreshDistance = 70;
        /// Pulling the feed further than this (strictly) starts a refresh.
        static constexpr double refreshThreshold =
            -(ChannelBannerView::Constants::expandedHeight + pullToRefreshDistance);
    };

    static constexpr const char* followEvent = "Channel:follow";
    static constexpr const char* unfollowEvent = "Channel:unfollow";

    ChannelViewController(std::shared_ptr<const FeedSource> source,
                          std::shared_ptr<ZRFeedAPIFactory> feedApiFactory);
    ~ChannelViewController() override;

    /// The header, made on first use.
    ChannelBannerView* bannerView();
    /// The channel as last stored (after a follow), else the feed source's.
    const std::optional<Channel>& channel() const { return channel_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void feedDidUpdate(const std::optional<ZRAPIError>& error) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override;
    void contentOffsetChanged(const QPointF& offset) override;

    void toggleFollow();
    QJsonObject analyticsProperties() const;

private:
    class BannerOwner;

    ChannelBannerViewModel bannerViewModel() const;
    void refreshBanner();
    /// Refreshes the banner once the feed's items being read are in the rows (at once when
    /// none are being read): its picture is the fourth item's.
    void refreshBannerOnceItemsRead();
    void observeChannel(const objectdb::ObjectChange& change);
    void followSucceeded(bool follow);
    void followFailed(const ZRAPIError& error);

    std::optional<Channel> channel_;
    /// A follow or unfollow request is under way.
    bool followInFlight_ = false;
    std::optional<objectdb::NotificationToken> notificationToken_;
    QPointer<ChannelBannerView> bannerView_;
    std::shared_ptr<BannerOwner> bannerOwner_;
    // The stack whose bar this page hid, to show again as the page leaves it. Held here:
    // a page being popped has already left its stack when it starts to disappear.
    QPointer<ui::NavigationController> hiddenBarOf_;
};

} // namespace ferrolin
