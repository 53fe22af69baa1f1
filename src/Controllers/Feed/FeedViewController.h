// The screen of one feed: a table of the cards of the stored feed a FeedSource names, the base
// of every feed screen of the app.
//
// It asks the feed fetch factory for the newest page when it has appeared and has not yet
// asked (or shows nothing), on pull-to-refresh, when the app becomes active and when its tab is
// selected again; for older items as the member nears the end. The factory stores the page and
// the store's change notification refreshes the table through the data controller. The screen
// decides what shows: the table with a spinner footer while loading, the table alone with
// items, else the empty view, or the network-error view after a failed request. A failed
// request never takes away the items shown.
//
// It is the delegate of its card actions: it reloads the feed, measures rows again, keeps the
// expanded state of items and deletes items from the store.
#pragma once

#include "API/ZRFeedAPIFactory.h"
#include "Controllers/CardActionsDelegate.h"
#include "Controllers/Feed/FeedController.h"
#include "Controllers/TabBarController/TabContentProtocol.h"
#include "Extensions/MainQueueScheduler.h"
#include "Lib/FeedItemTrackingProperties.h"
#include "Models/ZRAPIError.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "Views/EmptyFeedView.h"
#include "Views/ZRRefreshControl.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <QJsonObject>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ferrolin {

class CardActions;
class ToolBarActionsController;

class FeedViewController : public ui::ViewController,
                           public TabContentProtocol,
                           public FeedView,
                           public FeedControllerDelegate,
                           public CardActionsDelegate {
    Q_OBJECT
public:
    enum class FeedState { loading, loaded, empty, error };

    struct Constants {
        /// Paging starts when the last visible row is at most this many rows before the end.
        static constexpr int pagingDistance = 3;
        static constexpr unsigned newestPageItemCount = 20;
        static constexpr unsigned olderPageItemCount = 20;
        static constexpr double headerHeight = 15;
        static constexpr double footerHeight = 50;
        static constexpr int channelTitleLength = 20;
    };

    FeedViewController(std::shared_ptr<const FeedSource> source,
                       std::shared_ptr<ZRFeedAPIFactory> feedApiFactory);
    ~FeedViewController() override;

    std::shared_ptr<ApplicationRouterProtocol> applicationRouter() const {
        return applicationRouter_.lock();
    }
    /// Set before the view loads: the card actions are made with the router of that moment.
    void setApplicationRouter(std::weak_ptr<ApplicationRouterProtocol> router) {
        applicationRouter_ = std::move(router);
    }
    const std::shared_ptr<const FeedSource>& feedSource() const { return feedSource_; }
    /// Switches the screen to another feed (after the view has loaded): pauses videos, shows
    /// the spinner and asks for the new feed's newest page.
    virtual void setFeedSource(std::shared_ptr<const FeedSource> source);
    const std::shared_ptr<FeedController>& controller() const { return controller_; }
    bool fetchedLatestFeed() const { return fetchedLatestFeed_; }
    const std::optional<FeedItemTrackingProperties>& itemProperties() const {
        return itemProperties_;
    }
    /// Made on first use with the router; none, for good, when there was no router then.
    std::shared_ptr<ToolBarActionsController> toolBarActionsController();
    std::shared_ptr<CardActions> cardActionsController();
    ui::TableView* tableView() const override { return tableView_; }
    EmptyFeedView* emptyView() const { return emptyView_; }
    EmptyFeedView* networkErrorView() const { return networkErrorView_; }
    ZRRefreshControl* refreshControl() const { return refreshControl_; }
    ui::View* footerView() const { return footerView_; }
    /// Where the screen's delayed work (the refresh control's time-out) runs.
    void setScheduler(MainQueueScheduler scheduler) { scheduler_ = std::move(scheduler); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    int supportedInterfaceOrientations() const override;

    // TabContentProtocol
    void applicationDidBecomeActive() override;
    void didSelectTab() override;

    /// Scrolls the first row to the top, animated, when there is one.
    void scrollToTop();
    /// Asks for the newest page: 20 items, or as many as are shown when `keepItemCount` and
    /// more than 20 are.
    virtual void refresh(bool keepItemCount);
    /// Brings the screen up to date after a request that ended with `error` (none: success).
    virtual void feedDidUpdate(const std::optional<ZRAPIError>& error);
    void setState(FeedState state);
    /// The pull-to-refresh action.
    void handlePullToRefresh();
    void askForPushAfterFirstLogin();
    /// Scrolls a focused text field that the keyboard would cover into view.
    void keyboardWillShow(const foundation::Notification& notification);
    static ui::View* firstResponder(ui::View* view);

    // FeedView
    void updateFeedState() override;
    // FeedControllerDelegate
    void logCardViewMetrics() override;
    void checkAndAddOlderFeedItems() override;
    void scrollViewWillEndDraggingWithVelocity(const QPointF& velocity) override;
    void scrollViewDidScrollToTop() override;
    // CardActionsDelegate
    void reloadFeed(bool refreshProgramData) override;
    void updateRowLayout() override;
    void setItemExpanded(const std::shared_ptr<ZRFeedItem>& item, bool expanded) override;
    void removeItem(const std::shared_ptr<ZRFeedItem>& item) override;
    /// The position of the item with the same id as `item` in the feed, if any.
    std::optional<int> indexOfItem(const ZRFeedItem& item) const;
    // ToolBarActionsDelegate
    std::optional<int> position(const ZRFeedItem& item) const override { return indexOfItem(item); }
    std::optional<FeedSource> shownFeedSource() const override { return *feedSource_; }

protected:
    virtual void setupTableView();
    virtual void setupRefreshControl();
    virtual void makeController();
    virtual void trackEmptyFeed();
    virtual void trackTabLoad();
    /// The table's constraints, for screens that lay it out anew.
    const std::vector<std::shared_ptr<ui::LayoutConstraint>>& tableConstraints() const {
        return tableConstraints_;
    }
    void replaceTableConstraints(std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints);

private:
    void setupTitle();
    ui::View* makeFooterView();
    FeedItemTrackingProperties makeItemProperties() const;
    /// Hands the screen's item properties to its card and tool-bar actions.
    void shareItemProperties();
    /// Runs `then` on the main loop with the request's error, while the screen lives.
    ZRFeedAPIFactory::Completion completionOnMain(bool endsRefresh);
    /// The state, metrics and picture prefetch of the items in the rows after a request that
    /// ended with `error`.
    void showFetchedItems(const std::optional<ZRAPIError>& error);
    void postVideoPause();
    /// The card-view event of `item` shown at `row`, by its kind; none for other kinds.
    std::optional<std::pair<QString, QJsonObject>> cardViewEvent(const ZRFeedItem& item,
                                                                 int row) const;

    std::weak_ptr<ApplicationRouterProtocol> applicationRouter_;
    std::shared_ptr<const FeedSource> feedSource_;
    std::shared_ptr<FeedController> controller_;
    bool fetchedLatestFeed_ = false;
    std::shared_ptr<ZRFeedAPIFactory> feedApiFactory_;
    std::optional<FeedItemTrackingProperties> itemProperties_;
    std::optional<std::shared_ptr<ToolBarActionsController>> toolBarActionsController_;
    std::optional<std::shared_ptr<CardActions>> cardActionsController_;
    QPointer<ui::TableView> tableView_;
    QPointer<EmptyFeedView> emptyView_;
    QPointer<EmptyFeedView> networkErrorView_;
    QPointer<ZRRefreshControl> refreshControl_;
    QPointer<ui::View> footerView_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> tableConstraints_;
    MainQueueScheduler scheduler_ = mainQueueScheduler();
    std::vector<foundation::NotificationCenter::ObserverToken> observers_;
};

} // namespace ferrolin
