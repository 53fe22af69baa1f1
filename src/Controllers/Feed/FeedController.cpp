/*
 * Shows one stored feed in a table and keeps the rows in step with the store. A stored change
 * marks a read as under way and hops to the main queue, the reader builds the models, and their
 * arrival replaces the rows, reloads the table and then runs whatever waited for the items.
 * Switching the source cancels the read and subscribes anew. The rows hold only items with a
 * registered card class, and the table callbacks rely on that. Expansion is remembered by item,
 * measured heights by row position. Scrolling is passed on to the delegate, which is also asked
 * for older items when a drag comes to rest.
 */
#include "Controllers/Feed/FeedController.h"

#include "Controllers/Feed/FeedCardClasses.h"
#include "Lib/NonFatalError.h"
#include "Lib/NonFatalErrorLog.h"
#include "Models/ZRFeedItem.h"
#include "Views/NativeVideoContentCard.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace ferrolin {

namespace {

QString feedControllerErrorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace

// Setup takes two steps because registerCells and configureItemsSubscription need shared and weak
// pointers to this object, which do not exist until the constructor has finished and a shared_ptr
// owns it. Without a crash reporter the shared error log is used.
std::shared_ptr<FeedController>
FeedController::create(std::shared_ptr<const FeedSource> source, std::weak_ptr<FeedView> view,
                       std::weak_ptr<FeedControllerDelegate> delegate,
                       std::shared_ptr<sdk::CrashReporter> crashReporter) {
    std::shared_ptr<FeedController> controller(
        new FeedController(std::move(source), std::move(view), std::move(delegate),
                           crashReporter ? std::move(crashReporter) : NonFatalErrorLog::shared()));
    controller->registerCells();
    controller->configureItemsSubscription();
    return controller;
}

FeedController::FeedController(std::shared_ptr<const FeedSource> source,
                               std::weak_ptr<FeedView> view,
                               std::weak_ptr<FeedControllerDelegate> delegate,
                               std::shared_ptr<sdk::CrashReporter> crashReporter)
    : modelBuilder_([](const FeedItemObject& stored) { return ZRFeedItem::item(stored); }),
      view_(std::move(view)), delegate_(std::move(delegate)), source_(std::move(source)),
      crashReporter_(std::move(crashReporter)) {}

// Ends the store's deliveries. One already queued on the main queue holds only a weak pointer and
// finds nothing to call.
FeedController::~FeedController() {
    if (notificationToken_)
        notificationToken_->invalidate();
}

// The old rows stay until the new feed's models arrive. The source must not be null, since
// subscribing reads its identifier.
void FeedController::setSource(std::shared_ptr<const FeedSource> source) {
    source_ = std::move(source);
    scrollToTop_ = true;
    configureItemsSubscription();
}

// Without a view or its table nothing is registered and the table gets no data source.
void FeedController::registerCells() {
    const auto view = view_.lock();
    ui::TableView* table = view ? view->tableView() : nullptr;
    if (!table)
        return;
    table->setDataSource(shared_from_this());
    table->setDelegate(shared_from_this());
    for (const FeedCardClass& cardClass : feedCardClasses())
        cardClass.registerOn(*table);
}

// Drops the old subscription before making the new one, so it can be called at any time, also
// after a failure. On false there is neither a token nor a stored feed, while the rows shown are
// left as they were.
bool FeedController::configureItemsSubscription() {
    if (notificationToken_) {
        notificationToken_->invalidate();
        notificationToken_.reset();
    }
    feedSourceObject_.reset();
    // What another feed's read brings is no use; its models neither.
    reader_.cancel();
    readingItems_ = false;
    forgetModels_ = true;
    try {
        const auto store = objectdb::Database::open();
        feedSourceObject_ = FeedSourceObject::findOrCreate(source_->identifier(), store);
    } catch (const std::exception& error) {
        // Without its stored feed the screen shows its error state; the next refresh tries
        // again.
        recordError(u"Can't configure items subscription: "_qs + feedControllerErrorText(error));
        return false;
    }
    const std::weak_ptr<FeedController> weakSelf = weak_from_this();
    notificationToken_ =
        feedSourceObject_->items().observe([weakSelf](const objectdb::CollectionChange& change) {
            const bool isUpdate = change.kind == objectdb::CollectionChange::Kind::Update;
            // The change is read from now on: what waits for the items waits for that read,
            // also when the same commit's word reaches another observer first.
            if (const auto self = weakSelf.lock())
                self->readingItems_ = true;
            // Only the kind of the change is carried over, because the rows are read afresh and
            // not patched from the change. A delivery queued before a switch of source reads the
            // feed subscribed by the time it runs.
            foundation::DispatchQueue::main().async([weakSelf, isUpdate] {
                if (const auto self = weakSelf.lock())
                    self->itemsDidChange(isUpdate);
            });
        });
    // The subscription's first delivery reads what is stored.
    readingItems_ = true;
    return true;
}

void FeedController::itemsDidChange(bool isUpdate) {
    // With no stored feed left there is nothing to read, so those waiting are released here; no
    // result would come to do it.
    if (!feedSourceObject_ || feedSourceObject_->object().isInvalidated()) {
        itemsRead();
        return;
    }
    // The wish to update the screen's state is kept in a flag until models arrive, so it survives
    // when a newer read replaces this one. A first delivery sets it only after refreshFeedItems
    // had to subscribe again.
    if (isUpdate || std::exchange(updateStateOnNextDelivery_, false))
        updateStateWithModels_ = true;
    readFeedItems();
}

void FeedController::readFeedItems() {
    const std::shared_ptr<objectdb::Database> store = feedSourceObject_->object().database();
    // Record identities are the store's own: another store's models are no use.
    const bool otherStore = keptModelsStore_.lock() != store;
    keptModelsStore_ = store;
    readingItems_ = true;
    const std::weak_ptr<FeedController> weakSelf = weak_from_this();
    // The exchange stands first so that the flag is cleared even when the store differs as well;
    // the other way round, a short circuit would leave it set and make the next read forget its
    // models too.
    reader_.read({store->configuration(), source_->identifier(), modelBuilder_,
                  std::exchange(forgetModels_, false) || otherStore},
                 [weakSelf](FeedModelReader::Result result) {
                     if (const auto self = weakSelf.lock())
                         self->modelsDidArrive(std::move(result));
                 });
}

// Runs the steps in a fixed order: rows, table, screen state, then those waiting, so each sees the
// work of the one before. An outdated result returns without releasing anyone. A failed read keeps
// the rows shown but still updates the state if that was asked for.
void FeedController::modelsDidArrive(FeedModelReader::Result result) {
    // A newer read is under way, or the feed was switched: its own result follows.
    if (!reader_.isCurrent(result.generation))
        return;
    if (!result.found) {
        itemsRead();
        return;
    }
    for (const qint64 id : result.unbuiltIds)
        recordError(u"The stored item %1 builds no card"_qs.arg(id));
    bool changed = false;
    if (result.failure) {
        recordError(u"Can't read the stored feed: "_qs + *result.failure);
    } else {
        // Kinds whose cards the app does not have yet are not shown.
        std::erase_if(result.models, [](const std::shared_ptr<ZRFeedItem>& item) {
            return !feedCardClass(item->cardClass());
        });
        // A read that began after a change was stored, and before the store's word of it came,
        // has shown the change already: the read that word asks for brings the rows' own
        // models, and handing the rows their cards again would move cards under the pointer.
        changed = result.models != feedItems_;
        if (changed)
            keepAnswersOfShownItems(result.models);
        feedItems_ = std::move(result.models);
    }
    if (changed)
        reloadTable();
    if (std::exchange(updateStateWithModels_, false)) {
        if (const auto view = view_.lock())
            view->updateFeedState();
    }
    itemsRead();
}

// Carries answers from the shown models to newly built ones for the same type and id. It must run
// before feedItems_ is replaced, as the map holds plain pointers into it. A model that is itself
// already shown is skipped.
void FeedController::keepAnswersOfShownItems(
    const std::vector<std::shared_ptr<ZRFeedItem>>& models) const {
    std::map<std::pair<int, qint64>, const ZRFeedItem*> shown;
    for (const std::shared_ptr<ZRFeedItem>& item : feedItems_)
        shown.emplace(keyOf(*item), item.get());
    for (const std::shared_ptr<ZRFeedItem>& model : models)
        if (const auto found = shown.find(keyOf(*model));
            found != shown.end() && found->second != model.get())
            model->keepAnswersOf(*found->second);
}

// Runs the callback at once when no read is under way, so the caller must be ready for it to run
// before this returns.
void FeedController::whenItemsRead(std::function<void()> then) {
    if (readingItems_)
        afterItemsRead_.push_back(std::move(then));
    else
        then();
}

void FeedController::itemsRead() {
    readingItems_ = false;
    // The list is taken out before it is run. A callback that starts a new read and waits again is
    // added to a fresh list, and does not disturb this loop.
    for (const auto& then : std::exchange(afterItemsRead_, {}))
        then();
}

void FeedController::reloadTable() {
    const auto view = view_.lock();
    ui::TableView* table = view ? view->tableView() : nullptr;
    if (!table)
        return;
    table->reloadData();
    // The flag outlasts an empty table, which has no row to scroll to. If a switched feed first
    // shows 0 rows and later 5, the jump to the top happens with the 5.
    if (scrollToTop_ && table->numberOfRows(0) > 0) {
        table->scrollToRow(ui::IndexPath::forRow(0, 0), ui::TableView::ScrollPosition::Top, false);
        scrollToTop_ = false;
    }
}

// True means that the feed is subscribed and the store could be opened, not that the items have
// arrived; whenItemsRead tells that.
bool FeedController::refreshFeedItems() {
    if (!isSubscribed()) {
        // The screen showed the failure; the first delivery of the feed replaces it.
        updateStateOnNextDelivery_ = true;
        return configureItemsSubscription();
    }
    try {
        // The store is opened only to learn whether it can be; the result is not kept.
        objectdb::Database::open();
    } catch (const std::exception& error) {
        foundation::Console::printLine(u"error trying to refresh feeditems "_qs +
                                       QString::fromUtf8(error.what()));
        return false;
    }
    // A request's page is stored before its end is told, but the store's word of it may come
    // later: read the items now, so that what follows the request sees its page.
    if (feedSourceObject_ && !feedSourceObject_->object().isInvalidated())
        readFeedItems();
    return true;
}

void FeedController::setItemExpanded(const ZRFeedItem& item, bool expanded) {
    expandedCells_[keyOf(item)] = expanded;
}

// No value means that the expansion was never set for this item, which differs from a stored
// false. The card is handed that difference.
std::optional<bool> FeedController::isItemExpanded(const ZRFeedItem& item) const {
    const auto found = expandedCells_.find(keyOf(item));
    if (found == expandedCells_.end())
        return std::nullopt;
    return found->second;
}

std::optional<double> FeedController::cachedHeight(const ui::IndexPath& indexPath) const {
    const auto found = cellHeights_.find(indexPath);
    if (found == cellHeights_.end())
        return std::nullopt;
    return found->second;
}

// Type and id together name an item, so two items of different types may share an id. The key also
// outlives a rebuilt model, which a pointer would not.
std::pair<int, qint64> FeedController::keyOf(const ZRFeedItem& item) {
    return {static_cast<int>(item.type), item.Id};
}

void FeedController::recordError(const QString& description) const {
    recordNonFatalError(*crashReporter_, NonFatalError::feedDisplay, description);
}

int FeedController::numberOfRowsInSection(ui::TableView*, int) {
    return static_cast<int>(feedItems_.size());
}

ui::TableViewCell* FeedController::cellForRowAt(ui::TableView* table,
                                                const ui::IndexPath& indexPath) {
    const std::shared_ptr<ZRFeedItem>& item = feedItems_.at(size_t(indexPath.row()));
    const QString identifier = item->cardClass();
    auto* card = qobject_cast<FeedCard*>(table->dequeueReusableCell(identifier));
    // A null here means that no cell came back or that it is not a FeedCard. The row cannot be
    // shown without one, so the program ends.
    if (!card)
        qFatal("Could not dequeue cell with identifier: %s", qPrintable(identifier));
    card->setItem(item);
    // Cells are reused, so expansion and controllers are set each time; otherwise a card could
    // keep those of the row it showed before.
    card->setExpanded(isItemExpanded(*item));
    card->setToolBarActionsController(toolBarActionsController_);
    card->setCardActionsController(cardActionsController_);
    if (auto* video = qobject_cast<NativeVideoContentCard*>(card))
        video->videoController().setVideoLoader(videoLoader_);
    return card;
}

std::optional<double> FeedController::heightForRowAt(ui::TableView*,
                                                     const ui::IndexPath& indexPath) {
    const ZRFeedItem& item = *feedItems_.at(size_t(indexPath.row()));
    const double height = feedCardClass(item.cardClass())->height(item);
    // A fixed height is returned as it is; the automatic marker becomes no value.
    if (height == FeedCard::automaticDimension)
        return std::nullopt;
    return height;
}

std::optional<double> FeedController::estimatedHeightForRowAt(ui::TableView* table,
                                                              const ui::IndexPath& indexPath) {
    // A height measured on screen comes first. A row not yet displayed falls back to its class's
    // height, which may again be no value.
    if (const auto cached = cachedHeight(indexPath))
        return cached;
    return heightForRowAt(table, indexPath);
}

void FeedController::willDisplay(ui::TableView*, ui::TableViewCell* cell,
                                 const ui::IndexPath& indexPath) {
    cellHeights_[indexPath] = cell->frame().height();
}

void FeedController::didEndDisplaying(ui::TableView* table, ui::TableViewCell* cell,
                                      const ui::IndexPath& indexPath) {
    // Stored again on leaving, since the height may have changed since willDisplay, and the last
    // one is kept.
    cellHeights_[indexPath] = cell->frame().height();
    pauseVideoLeavingScreen(*table, cell, indexPath);
}

void FeedController::pauseVideoLeavingScreen(const ui::TableView& table, ui::TableViewCell* cell,
                                             const ui::IndexPath& indexPath) {
    auto* video = qobject_cast<NativeVideoContentCard*>(cell);
    if (!video || !video->isPlaying())
        return;
    // A reload hands the rows in view new cells: a row still in view goes on playing.
    const std::vector<ui::IndexPath> visible = table.indexPathsForVisibleRows();
    if (std::find(visible.begin(), visible.end(), indexPath) == visible.end())
        video->pauseIfPlaying();
}

void FeedController::scrollViewDidScroll(ui::ScrollView* scrollView) {
    if (const auto delegate = delegate_.lock())
        delegate->contentOffsetChanged(scrollView->contentOffset());
}

void FeedController::scrollViewWillEndDragging(ui::ScrollView*, const QPointF& velocity, QPointF*) {
    if (const auto delegate = delegate_.lock())
        delegate->scrollViewWillEndDraggingWithVelocity(velocity);
}

void FeedController::scrollViewDidEndDragging(ui::ScrollView* scrollView, bool willDecelerate) {
    // A drag that goes on gliding is handled in scrollViewDidEndDecelerating instead, so each drag
    // comes to rest once.
    if (!willDecelerate)
        scrollingCameToRest(scrollView);
}

void FeedController::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
    scrollingCameToRest(scrollView);
}

void FeedController::scrollingCameToRest(ui::ScrollView* scrollView) {
    const auto delegate = delegate_.lock();
    if (!delegate)
        return;
    ui::View* superview = scrollView->superview();
    // Only a finger that moved up, towards older items, asks for them.
    if (superview && scrollView->panGestureRecognizer()->translation(superview).y() < 0)
        delegate->checkAndAddOlderFeedItems();
    delegate->logCardViewMetrics();
}

// The end of an animated scroll logs the metrics but does not ask for older items, as no drag led
// to it.
void FeedController::scrollViewDidEndScrollingAnimation(ui::ScrollView*) {
    if (const auto delegate = delegate_.lock())
        delegate->logCardViewMetrics();
}

void FeedController::scrollViewDidScrollToTop(ui::ScrollView*) {
    if (const auto delegate = delegate_.lock())
        delegate->scrollViewDidScrollToTop();
}

} // namespace ferrolin
