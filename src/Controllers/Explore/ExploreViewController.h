// The root screen of the explore tab: the program's followable channels, one row per stored
// channel that is not a default channel, in the service's order.
//
// The list lives in the object store; the screen observes the stored list and applies each
// change to the table. Follows are not optimistic: a row shows its spinner until the service's
// answer is stored (success) or the row is reloaded (failure). A member whose membership is not
// active sees the inactive-member notice in place of the table, decided once when the view
// loads.
#pragma once

#include "Lib/TrackableEvent.h"
#include "Models/Channel.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "Views/Explore/ExploreTableViewCellViewModel.h"
#include "Views/ZRRefreshControl.h"
#include "platform/objectdb/CollectionChange.h"
#include "platform/objectdb/NotificationToken.h"
#include "platform/objectdb/Results.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class ZRRefreshControl;

class ExploreViewController : public ui::ViewController {
    Q_OBJECT
public:
    /// The screen's own events; each carries the channel and a position.
    class AnalyticsEvent : public TrackableEvent {
    public:
        enum class Kind { tap, follow, unfollow };
        AnalyticsEvent(Kind kind, Channel channel, qint64 position)
            : kind(kind), channel(std::move(channel)), position(position) {}
        QString name() const override;
        Kind kind;
        Channel channel;
        qint64 position;
    };
    using Event = AnalyticsEvent;

    static constexpr const char* exploreTabLoadEvent = "ExploreTab:load";
    static constexpr const char* exploreChannelTapEvent = "ExploreChannel:tap";
    static constexpr const char* exploreChannelFollowEvent = "ExploreChannel:follow";
    static constexpr const char* exploreChannelUnfollowEvent = "ExploreChannel:unfollow";
    /// Items asked for per viewed channel when the unviewed counts are refreshed.
    static constexpr unsigned unviewedRefreshItemCount = 20;

    ExploreViewController();
    ~ExploreViewController() override;

    void setApplicationRouter(std::weak_ptr<ApplicationRouterProtocol> router) {
        applicationRouter_ = std::move(router);
    }
    const std::optional<qint64>& originatedFromProfileId() const {
        return originatedFromProfileId_;
    }
    void setOriginatedFromProfileId(std::optional<qint64> id) { originatedFromProfileId_ = id; }

    ui::TableView* tableView() const { return tableView_.data(); }
    ZRRefreshControl* refreshControl() const { return refreshControl_.data(); }
    /// The rows shown: a snapshot of the stored list; none before it was first read.
    const std::optional<std::vector<Channel>>& channels() const { return channels_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

    void didSelectRow(int row);
    void toggleFollow(const ExploreTableViewCellViewModel& viewModel, bool follow);
    void didTapPromotionButton();
    void refreshChannels();
    /// Fetches the newest items of every viewed channel still stored; `completion` runs once
    /// on the main queue after all of them completed (next turn when there is nothing to fetch).
    void refreshUnviewedCounts(std::function<void()> completion);
    QJsonObject trackingProperties(const AnalyticsEvent& event) const;

private:
    class Adapter;

    void updateMembershipView();
    void observeChannels();
    void setupTableView();
    void channelsDidChange(const objectdb::CollectionChange& change);
    /// The stored list of followable channels, made on first use; none for good when the store
    /// could not be opened then.
    const std::optional<objectdb::Results>& channelsResults();
    std::vector<Channel> snapshot();
    void reloadRowOfChannel(qint64 channelId);
    void reloadTable();
    ScreenServices services() const;

    std::weak_ptr<ApplicationRouterProtocol> applicationRouter_;
    std::optional<qint64> originatedFromProfileId_;
    /// Owned by the view in the table state, else by this screen.
    QPointer<ui::TableView> tableView_;
    bool channelsResultsMade_ = false;
    std::optional<objectdb::Results> channelsResults_;
    std::optional<std::vector<Channel>> channels_;
    std::optional<objectdb::NotificationToken> notificationToken_;
    QPointer<ZRRefreshControl> refreshControl_;
    /// Table source, row owner and notice delegate; the cells hold it weakly.
    std::shared_ptr<Adapter> adapter_;
};

} // namespace ferrolin
