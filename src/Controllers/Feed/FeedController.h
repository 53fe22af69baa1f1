// The data side of a feed screen: the data source and delegate of its table over the stored
// record of one feed.
//
// It observes the stored feed's item list; every change has the list's card models read on a
// thread of its own (FeedModelReader: a page of long texts takes long to parse), and the newest
// read's models replace the rows and reload the whole table on the main loop (a read can see a
// change before the store's word of it comes; the read that word asks for then brings the models
// the rows hold, and leaves the rows and their cards as they are). A model is kept
// per stored record and version: a record that was not written since its model was built keeps
// that model, so a change of one item builds one model. It chooses and fills the card of each
// row, keeps the heights rows had when they last appeared or left (for estimates), remembers
// which items are expanded, stops an in-place video whose row has scrolled out of view, and
// passes scrolling on to its delegate. It never fetches: the feed fetch factory writes pages
// into the store, and the store's change notification reaches the table.
//
// A store that cannot be opened, or a feed record that can be neither found nor created, is
// recorded as a non-fatal error: the controller then has no items and tries again on the next
// refresh. A stored item that builds no card model, or whose card class the app does not have,
// is left out of the rows.
#pragma once

#include "Controllers/Feed/FeedControllerDelegate.h"
#include "Controllers/Feed/FeedModelReader.h"
#include "Controllers/Feed/FeedView.h"
#include "Models/FeedSource.h"
#include "Models/FeedSourceObject.h"
#include "platform/objectdb/NotificationToken.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/ui/TableView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ferrolin {

class CardActionsController;
class ToolBarActionsController;
class ZRFeedItem;
class ZRVideoLoader;

class FeedController : public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public std::enable_shared_from_this<FeedController> {
public:
    /// A controller of `source` serving the table of `view`: registers the card classes on it
    /// and subscribes to the stored feed. View and delegate are held weakly. Non-fatal errors
    /// go to `crashReporter` (the app's log when none).
    static std::shared_ptr<FeedController>
    create(std::shared_ptr<const FeedSource> source, std::weak_ptr<FeedView> view,
           std::weak_ptr<FeedControllerDelegate> delegate,
           std::shared_ptr<sdk::CrashReporter> crashReporter = nullptr);
    ~FeedController() override;

    /// Builds the card model of a stored item; null when it builds none. Runs on the thread
    /// that reads the stored items.
    using ModelBuilder = FeedModelReader::ModelBuilder;

    const std::shared_ptr<const FeedSource>& source() const { return source_; }
    /// Switches to the stored feed of `source`; its next reload with rows starts at the top.
    void setSource(std::shared_ptr<const FeedSource> source);
    /// One model per row, in the stored list's order.
    const std::vector<std::shared_ptr<ZRFeedItem>>& feedItems() const { return feedItems_; }

    const std::shared_ptr<ToolBarActionsController>& toolBarActionsController() const {
        return toolBarActionsController_;
    }
    void setToolBarActionsController(std::shared_ptr<ToolBarActionsController> controller) {
        toolBarActionsController_ = std::move(controller);
    }
    const std::shared_ptr<CardActionsController>& cardActionsController() const {
        return cardActionsController_;
    }
    void setCardActionsController(std::shared_ptr<CardActionsController> controller) {
        cardActionsController_ = std::move(controller);
    }

    /// The video loader the native video cards load with; none loads no video.
    void setVideoLoader(ZRVideoLoader* loader) { videoLoader_ = loader; }
    /// Replaces `ZRFeedItem::item` as the builder of the models of records written from now on.
    void setModelBuilder(ModelBuilder builder) { modelBuilder_ = std::move(builder); }

    /// Whether the stored feed is observed (false after a store that could not be opened).
    bool isSubscribed() const { return notificationToken_.has_value(); }
    /// Whether the stored items are being read: from the subscription, or a change of the
    /// stored list, until the newest read's models are in the rows.
    bool isReadingItems() const { return readingItems_; }
    /// Runs `then` once the items being read are in the rows (the newest read's, or none when
    /// the reading stops without a read); at once when none are being read.
    void whenItemsRead(std::function<void()> then);
    /// Records whether `item` is expanded, found again after the models are rebuilt.
    void setItemExpanded(const ZRFeedItem& item, bool expanded);
    /// The expanded flag of `item`; none when it was never set.
    std::optional<bool> isItemExpanded(const ZRFeedItem& item) const;
    /// Brings the default store up to date and reads the stored items again (subscribing again
    /// when an earlier subscription failed); false when the store cannot be opened.
    bool refreshFeedItems();
    /// The row height last seen at `indexPath`, if any.
    std::optional<double> cachedHeight(const ui::IndexPath& indexPath) const;

    // Table data source and delegate.
    int numberOfRowsInSection(ui::TableView* table, int section) override;
    ui::TableViewCell* cellForRowAt(ui::TableView* table, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAt(ui::TableView* table,
                                         const ui::IndexPath& indexPath) override;
    std::optional<double> estimatedHeightForRowAt(ui::TableView* table,
                                                  const ui::IndexPath& indexPath) override;
    void willDisplay(ui::TableView* table, ui::TableViewCell* cell,
                     const ui::IndexPath& indexPath) override;
    void didEndDisplaying(ui::TableView* table, ui::TableViewCell* cell,
                          const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(ui::ScrollView* scrollView) override;
    void scrollViewWillEndDragging(ui::ScrollView* scrollView, const QPointF& velocity,
                                   QPointF* targetContentOffset) override;
    void scrollViewDidEndDragging(ui::ScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;
    void scrollViewDidEndScrollingAnimation(ui::ScrollView* scrollView) override;
    void scrollViewDidScrollToTop(ui::ScrollView* scrollView) override;

private:
    FeedController(std::shared_ptr<const FeedSource> source, std::weak_ptr<FeedView> view,
                   std::weak_ptr<FeedControllerDelegate> delegate,
                   std::shared_ptr<sdk::CrashReporter> crashReporter);

    void registerCells();
    bool configureItemsSubscription();
    void itemsDidChange(bool isUpdate);
    /// Asks the reader for the stored items' models.
    void readFeedItems();
    /// Shows the models of the newest read.
    void modelsDidArrive(FeedModelReader::Result result);
    /// The answers a member gave on the cards shown and has not saved yet stay with the cards
    /// of the same items among `models`, built anew from the store (another card's save
    /// reloads the feed, which writes every item again).
    void keepAnswersOfShownItems(const std::vector<std::shared_ptr<ZRFeedItem>>& models) const;
    void reloadTable();
    /// No items are being read any more: runs what waited for them.
    void itemsRead();
    void scrollingCameToRest(ui::ScrollView* scrollView);
    /// Stops the in-place video of `cell` when its row has left the rows in view.
    static void pauseVideoLeavingScreen(const ui::TableView& table, ui::TableViewCell* cell,
                                        const ui::IndexPath& indexPath);
    void recordError(const QString& description) const;
    static std::pair<int, qint64> keyOf(const ZRFeedItem& item);

    std::map<ui::IndexPath, double> cellHeights_;
    ModelBuilder modelBuilder_;
    FeedModelReader reader_;
    /// The store the reader's models came from, and whether they are of another feed.
    std::weak_ptr<objectdb::Database> keptModelsStore_;
    bool forgetModels_ = true;
    std::map<std::pair<int, qint64>, bool> expandedCells_;
    std::shared_ptr<ToolBarActionsController> toolBarActionsController_;
    std::shared_ptr<CardActionsController> cardActionsController_;
    ZRVideoLoader* videoLoader_ = nullptr;
    std::weak_ptr<FeedView> view_;
    std::weak_ptr<FeedControllerDelegate> delegate_;
    std::vector<std::shared_ptr<ZRFeedItem>> feedItems_;
    std::optional<FeedSourceObject> feedSourceObject_;
    std::optional<objectdb::NotificationToken> notificationToken_;
    bool readingItems_ = false;
    std::vector<std::function<void()>> afterItemsRead_;
    bool scrollToTop_ = false;
    bool updateStateOnNextDelivery_ = false;
    /// Whether the screen's state follows the models of the next read shown.
    bool updateStateWithModels_ = false;
    std::shared_ptr<const FeedSource> source_;
    std::shared_ptr<sdk::CrashReporter> crashReporter_;
};

} // namespace ferrolin
