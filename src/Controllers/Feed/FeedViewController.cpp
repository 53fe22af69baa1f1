/*
 * Runs a feed screen: it asks the service for pages, shows the table or the empty or error view,
 * and reports the cards seen. viewDidLoad builds the table first, then the data controller that
 * serves it; methods that use that controller unchecked need a loaded view. A fetch starts in
 * refresh or checkAndAddOlderFeedItems and ends through completionOnMain, feedDidUpdate and
 * showFetchedItems. The page itself reaches the rows through the store, and the completion passes
 * on just the error. setState then switches between the views.
 */
#include "Controllers/Feed/FeedViewController.h"

#include "Controllers/CardActions.h"
#include "Controllers/TabBarController/MainTabBar.h"
#include "Controllers/ToolBarActions.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/StringZR.h"
#include "Extensions/V330.h"
#include "Lib/Storage.h"
#include "Lib/UnviewedFeedItemCounter.h"
#include "Lib/ZRAnalytics.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Models/ZRFeedCarouselItem.h"
#include "Models/ZRFeedContentItem.h"
#include "Models/ZRFeedItem.h"
#include "Models/ZRFeedOnboardingItem.h"
#include "Models/ZRFeedQuestionItem.h"
#include "Models/ZRQuestionModel.h"
#include "Views/FeedContentCard.h"
#include "Views/ToolBarActionsController.h"
#include "Views/ZRActivityIndicatorView.h"
#include "Views/ZRRefreshControl.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/webimage/ImageManager.h"

namespace ferrolin {

namespace {

// Posted without an object, so it is not aimed at one card or one feed.
const QString feedVideoPauseNotification = u"NativeVideoPauseNotification"_qs;

} // namespace

FeedViewController::FeedViewController(std::shared_ptr<const FeedSource> source,
                                       std::shared_ptr<ZRFeedAPIFactory> feedApiFactory)
    : feedSource_(std::move(source)), feedApiFactory_(std::move(feedApiFactory)),
      tableView_(new ui::TableView()),
      emptyView_(new EmptyFeedView(EmptyFeedViewConfig::emptyFeed())),
      networkErrorView_(new EmptyFeedView(EmptyFeedViewConfig::networkError())) {}

FeedViewController::~FeedViewController() {
    for (const auto token : observers_)
        foundation::NotificationCenter::defaultCenter().removeObserver(token);
    // Views made with the screen that never joined its view are the screen's to delete.
    for (ui::View* view : {static_cast<ui::View*>(tableView_), static_cast<ui::View*>(emptyView_),
                           static_cast<ui::View*>(networkErrorView_)}) {
        if (view && !view->superview())
            delete view;
    }
}

// Made on the first call and kept, a null result included: without a router at that moment it
// stays null, and a router set later changes nothing. The router therefore has to be in place
// before viewDidLoad, whose makeController asks first.
std::shared_ptr<ToolBarActionsController> FeedViewController::toolBarActionsController() {
    if (!toolBarActionsController_) {
        std::shared_ptr<ToolBarActions> actions;
        if (const std::shared_ptr<ApplicationRouterProtocol> router = applicationRouter_.lock()) {
            const std::shared_ptr<ToolBarActionsDelegate> self(shared_from_this(), this);
            actions = ToolBarActions::make(router, self);
            actions->trackingProperties =
                std::make_shared<FeedItemTrackingProperties>(makeItemProperties());
        }
        toolBarActionsController_ = actions;
    }
    return *toolBarActionsController_;
}

// Kept after the first call in the same way as the tool bar's controller, null included. The
// cards' actions are given that same tool bar controller, so both kinds of action work through one
// object.
std::shared_ptr<CardActions> FeedViewController::cardActionsController() {
    if (!cardActionsController_) {
        std::shared_ptr<CardActions> actions;
        if (const std::shared_ptr<ApplicationRouterProtocol> router = applicationRouter_.lock()) {
            const std::shared_ptr<CardActionsDelegate> self(shared_from_this(), this);
            actions = CardActions::make(router, self);
            actions->toolBarActionsController = toolBarActionsController();
        }
        cardActionsController_ = actions;
    }
    return *cardActionsController_;
}

// Gives one new copy of itemProperties_ to both action controllers, so they report the same
// properties. itemProperties_ must be set before the call, as it is read unchecked, and the call
// must be repeated after each change to it, because the copy does not follow.
void FeedViewController::shareItemProperties() {
    const auto properties = std::make_shared<FeedItemTrackingProperties>(*itemProperties_);
    if (const std::shared_ptr<CardActions>& cardActions = cardActionsController())
        cardActions->itemTrackingProperties = properties;
    // The getter returns the general controller type, which has to be cast back before its
    // properties can be set; a null controller stays null through the cast and is skipped.
    if (const auto toolBar = std::dynamic_pointer_cast<ToolBarActions>(toolBarActionsController()))
        toolBar->trackingProperties = properties;
}

// The order matters: the data controller registers its card classes on the table when it is
// created, so the table is set up before makeController, and isSubscribed can be asked only after
// it. The two message views go in at index 0, behind the table, and start hidden.
void FeedViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ColorPalette::feedSpacer);
    setupTitle();
    setupRefreshControl();
    setupTableView();
    makeController();
    view()->insertSubview(emptyView_, 0);
    emptyView_->setHidden(true);
    view()->insertSubview(networkErrorView_, 0);
    networkErrorView_->setHidden(true);
    // A store that could not be opened leaves the feed without items: say so at once.
    if (!controller_->isSubscribed())
        setState(FeedState::error);
}

// A channel's name is cut to channelTitleLength. Feed types not listed here keep whatever title
// the screen already has.
void FeedViewController::setupTitle() {
    switch (feedSource_->type) {
    case FeedType::channel:
        setTitle(StringZR::StringCappedAtLength(feedSource_->channelName(),
                                                Constants::channelTitleLength));
        break;
    case FeedType::posts:
        setTitle(V330::postsTitle());
        break;
    case FeedType::bookmarks:
        setTitle(V330::bookmarksTitle());
        break;
    default:
        break;
    }
}

void FeedViewController::setupTableView() {
    view()->addSubview(tableView_);
    // Goes through replaceTableConstraints so that the set is remembered and can later be
    // exchanged as a whole.
    replaceTableConstraints({
        tableView_->topAnchor().constraintEqualTo(topLayoutGuide()->bottomAnchor()),
        tableView_->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        tableView_->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        tableView_->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
    });
    tableView_->setEstimatedRowHeight(1000);
    tableView_->setRowHeight(ui::TableView::automaticDimension);
    tableView_->setBackgroundColor(ui::Color::clear());
    auto* header = new ui::View(QRectF(0, 0, view()->bounds().width(), Constants::headerHeight));
    header->setBackgroundColor(ui::Color::clear());
    tableView_->setTableHeaderView(header);
    footerView_ = makeFooterView();
    tableView_->setTableFooterView(footerView_);
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
}

// The old set is deactivated before the new one is stored. Otherwise both sets would hold the
// table at once, and the old one could no longer be reached to be switched off.
void FeedViewController::replaceTableConstraints(
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints) {
    ui::LayoutConstraint::deactivate(tableConstraints_);
    tableConstraints_ = std::move(constraints);
    ui::LayoutConstraint::activate(tableConstraints_);
}

ui::View* FeedViewController::makeFooterView() {
    auto* footer = new ui::View(QRectF(0, 0, 0, Constants::footerHeight));
    footer->setBackgroundColor(ui::Color::clear());
    // The footer is created with width 0, so the spinner is centred by the screen's width instead:
    // on a screen 375 points wide it starts at 375 / 2 - 10 = 177.5 and is 20 wide.
    auto* spinner = new ZRActivityIndicatorView(
        QRectF(FeedContentCard::Constants::screenWidth() / 2 - 10, 0, 20, Constants::footerHeight));
    footer->addSubview(spinner);
    spinner->startAnimating();
    return footer;
}

void FeedViewController::setupRefreshControl() {
    auto* control =
        new ZRRefreshControl(boundTo(this, [this] { handlePullToRefresh(); }), scheduler_);
    tableView_->insertSubview(control, 0);
    refreshControl_ = control;
}

void FeedViewController::askForPushAfterFirstLogin() {
    if (const std::shared_ptr<ApplicationRouterProtocol> router = applicationRouter())
        router->screenServices().askForPushAfterFirstLogin();
}

// Asks for the newest page only, however many rows are held. Program data is refreshed along with
// it just for the home feed under the "recent" filter, and only when the screen sits in a
// MainTabBar; in another container the cast gives null and the step is skipped.
void FeedViewController::handlePullToRefresh() {
    if (const std::shared_ptr<ApplicationRouterProtocol> router = applicationRouter())
        router->screenServices().showReachabilityError();
    refresh(false);
    const bool recentHomePage = feedSource_->type == FeedType::home && feedSource_->filter &&
                                feedSource_->filter->type == u"recent"_qs;
    if (recentHomePage) {
        if (auto* tabBar = dynamic_cast<MainTabBar*>(tabBarController()))
            tabBar->refreshProgramData();
    }
}

FeedItemTrackingProperties FeedViewController::makeItemProperties() const {
    return FeedItemTrackingProperties(feedSource_);
}

// Needs the screen to be owned by a shared_ptr already, since shared_from_this is called here.
void FeedViewController::makeController() {
    const std::shared_ptr<ui::ViewController> self = shared_from_this();
    // Both pointers share the screen's own reference count while pointing at one of its
    // interfaces. The data controller holds them weakly, so the screen owning the controller makes
    // no ownership cycle.
    controller_ = FeedController::create(feedSource_, std::shared_ptr<FeedView>(self, this),
                                         std::shared_ptr<FeedControllerDelegate>(self, this));
    // Set before shareItemProperties below, which dereferences it.
    itemProperties_ = makeItemProperties();
    controller_->setToolBarActionsController(toolBarActionsController());
    controller_->setCardActionsController(cardActionsController());
    controller_->setVideoLoader(
        ApplicationRouterProtocol::screenServicesOf(applicationRouter().get()).clients.videos);
    shareItemProperties();
}

// Moves a loaded screen to another feed. Videos are paused while the old feed's cards are still in
// the table, then the data controller switches to the new stored feed, and the loading state shows
// until the fetch reports back. The tracking properties are rebuilt from the new source and handed
// out again, or the cards would go on reporting the old feed. The title is not touched.
void FeedViewController::setFeedSource(std::shared_ptr<const FeedSource> source) {
    feedSource_ = std::move(source);
    postVideoPause();
    controller_->setSource(feedSource_);
    setState(FeedState::loading);
    refresh(false);
    itemProperties_ = makeItemProperties();
    shareItemProperties();
}

// The keyboard is observed only between here and viewWillDisappear, which removes the tokens, so
// each appearance adds one observer and not a growing number.
void FeedViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    trackTabLoad();
    observers_.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
        ui::Keyboard::willShowNotification, nullptr,
        boundTo(this, [this](const foundation::Notification& notification) {
            keyboardWillShow(notification);
        })));
}

void FeedViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // fetchedLatestFeed_ is set when a fetch is asked for, not when it succeeds. Coming back to a
    // feed with rows therefore starts no fetch, while an empty feed is fetched again at every
    // appearance.
    if (!fetchedLatestFeed_ || controller_->feedItems().empty())
        refresh(false);
}

// The empty and error views have no constraints here and get their common frame by hand after each
// layout. With the table at y 64, 600 high, no insets and a tab bar of 49, the frame starts at 64
// and is 600 - 64 - 49 = 487 high.
void FeedViewController::viewDidLayoutSubviews() {
    ui::ViewController::viewDidLayoutSubviews();
    const QRectF bounds = tableView_->bounds();
    const ui::EdgeInsets insets = tableView_->contentInset();
    const double top = tableView_->frame().y() + insets.top - insets.bottom;
    double height = bounds.height() - top;
    if (ui::TabBarController* tabBar = tabBarController())
        height -= tabBar->tabBar()->bounds().height();
    const QRectF frame(0, top, bounds.width(), height);
    emptyView_->setFrame(frame);
    networkErrorView_->setFrame(frame);
}

void FeedViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    // The first item is the one marked, under this feed's identifier, so the mark belongs to this
    // feed alone. An empty feed marks nothing.
    if (controller_ && !controller_->feedItems().empty())
        UnviewedFeedItemCounter::shared().markViewed(*controller_->feedItems().front(),
                                                     feedSource_->identifier());
    for (const auto token : observers_)
        foundation::NotificationCenter::defaultCenter().removeObserver(token);
    observers_.clear();
}

void FeedViewController::viewDidDisappear(bool animated) {
    ui::ViewController::viewDidDisappear(animated);
    // A screen presented by this one leaves the videos as they are; any other way of leaving
    // pauses them.
    if (!presentedViewController())
        postVideoPause();
}

void FeedViewController::postVideoPause() {
    foundation::NotificationCenter::defaultCenter().post(feedVideoPauseNotification);
}

int FeedViewController::supportedInterfaceOrientations() const {
    return ui::Portrait;
}

// Keeps the item count, so a member who has paged far down gets a fetch that covers all the rows
// held, not just the newest page.
void FeedViewController::applicationDidBecomeActive() {
    refresh(true);
}

void FeedViewController::didSelectTab() {
    refresh(true);
}

void FeedViewController::scrollToTop() {
    // An empty table has no row 0 to scroll to.
    if (tableView_->numberOfSections() > 0 && tableView_->numberOfRows(0) > 0)
        tableView_->scrollToRow(ui::IndexPath::forRow(0, 0), ui::TableView::ScrollPosition::Top,
                                true);
}

// Makes the completion handed to the fetch factory. `endsRefresh` is true for a refresh and false
// for an older page, so an older page that arrives during a later pull to refresh does not stop
// that pull's indicator.
ZRFeedAPIFactory::Completion FeedViewController::completionOnMain(bool endsRefresh) {
    auto finish = boundTo(this, [this, endsRefresh](const std::optional<ZRAPIError>& error) {
        if (endsRefresh && refreshControl_)
            refreshControl_->endRefreshing();
        // The alert does not end the update: feedDidUpdate still runs with the error, because
        // items stored earlier can be shown even when the fetch failed.
        if (error)
            ZRStatusAlertController::shared().showError(error);
        feedDidUpdate(error);
    });
    // Always a later turn of the main queue, also for a completion that comes on it.
    return [finish](bool, const ZRFeedAPIFactory::Result& result) {
        foundation::DispatchQueue::main().async(
            [finish, error = result.error]() mutable { finish(error); });
    };
}

// With `keepItemCount` the count grows to the rows held but never drops below newestPageItemCount:
// if that were 20, 45 rows would ask for 45 and 5 rows for 20. A screen that has not loaded yet
// has no data controller and asks for the newest page.
void FeedViewController::refresh(bool keepItemCount) {
    unsigned count = Constants::newestPageItemCount;
    if (keepItemCount && controller_)
        count = std::max(count, static_cast<unsigned>(controller_->feedItems().size()));
    feedApiFactory_->fetch(feedSource_, count, completionOnMain(true));
    fetchedLatestFeed_ = true;
}

// Brings the stored items up to date before judging what to show. When the store cannot be opened,
// rows already held stay on screen and only an empty feed turns to the error view.
void FeedViewController::feedDidUpdate(const std::optional<ZRAPIError>& error) {
    if (!controller_->refreshFeedItems()) {
        // The stored feed cannot be read: nothing to show but the error.
        if (controller_->feedItems().empty())
            setState(FeedState::error);
        return;
    }
    // The page the request stored reaches the items through a read of the store, which may
    // still be under way (it may have begun before the page was stored and see it all the
    // same, with no later change to announce it): what the screen shows follows the items that
    // read brings, not those it replaces.
    controller_->whenItemsRead(boundTo(this, [this, error] { showFetchedItems(error); }));
}

// Runs once the newest read's models are in the rows, so an empty list here really means no items.
// Items win over an error: a failed fetch leaves the stored feed visible, and the error view
// appears only when there is nothing else to show.
void FeedViewController::showFetchedItems(const std::optional<ZRAPIError>& error) {
    // Cards that are on screen without any scrolling are reported from here, as the data
    // controller's own calls come when scrolling comes to rest.
    logCardViewMetrics();
    if (!controller_->feedItems().empty()) {
        // The first feed an active member sees after signing in asks about push notifications.
        askForPushAfterFirstLogin();
        setState(FeedState::loaded);
    } else {
        trackEmptyFeed();
        setState(error ? FeedState::error : FeedState::empty);
    }
    // The pictures of the visible content cards go into the image cache ahead of their cards.
    const auto manager = webimage::ImageManager::shared();
    for (ui::TableViewCell* cell : tableView_->visibleCells()) {
        const auto* card = qobject_cast<FeedContentCard*>(cell);
        const auto content =
            card ? std::dynamic_pointer_cast<ZRFeedContentItem>(card->item()) : nullptr;
        if (content && content->backgroundImageUrl)
            manager->loadImage(*content->backgroundImageUrl,
                               webimage::ImageManager::avoidAutoSetImage, {});
    }
}

// The table stays visible while loading, so the rows held remain in place with the spinner footer
// below them. It gives way only to the empty or the error view, and at most one of those two is
// shown.
void FeedViewController::setState(FeedState state) {
    tableView_->setHidden(state == FeedState::empty || state == FeedState::error);
    if (footerView_)
        footerView_->setHidden(state != FeedState::loading);
    emptyView_->setHidden(state != FeedState::empty);
    networkErrorView_->setHidden(state != FeedState::error);
}

// Called by the data controller, which passes no fetch error, so an empty list becomes the empty
// state here. showFetchedItems is what tells empty from failed.
void FeedViewController::updateFeedState() {
    if (controller_->feedItems().empty()) {
        setState(FeedState::empty);
        return;
    }
    // The fetched page reaches the items on a turn of its own, which may come after the
    // request's completion found none yet; the first items the member sees ask either way.
    askForPushAfterFirstLogin();
    setState(FeedState::loaded);
}

// Scrolls the table just far enough to bring the field being edited above the keyboard. A field at
// y 500, 40 high, ends at 540; with the keyboard's top at 480 and the view itself at y 64, the
// keyboard starts at 480 - 64 = 416 in the view, so the overlap is 124 and the offset grows by
// 124. Without an overlap nothing moves.
void FeedViewController::keyboardWillShow(const foundation::Notification& notification) {
    const QVariant frameValue = notification.userInfo.value(ui::Keyboard::frameEndKey);
    ui::View* responder = firstResponder(view());
    if (!responder || !frameValue.canConvert<QRectF>())
        return;
    const QRectF keyboard = frameValue.toRectF();
    // A frame is relative to its superview, so a field deep inside a card is converted to the
    // screen's view before it is compared with the keyboard.
    const QPointF origin =
        responder->superview()
            ? responder->superview()->convertTo(responder->frame().topLeft(), view())
            : responder->frame().topLeft();
    const double overlap =
        (origin.y() + responder->frame().height()) - (keyboard.y() - view()->frame().y());
    if (overlap > 0) {
        const QPointF offset = tableView_->contentOffset();
        tableView_->setContentOffset(QPointF(offset.x(), offset.y() + overlap));
    }
}

// Searches depth first, the view itself before its subviews, and returns null when nothing in the
// tree has the focus.
ui::View* FeedViewController::firstResponder(ui::View* view) {
    if (!view)
        return nullptr;
    if (view->isFirstResponder())
        return view;
    for (ui::View* subview : view->subviews()) {
        if (ui::View* found = firstResponder(subview))
            return found;
    }
    return nullptr;
}

void FeedViewController::trackTabLoad() {
    if (feedSource_->type == FeedType::home) {
        ZRAnalytics::shared()->track(u"HomeTab:load"_qs, QJsonObject());
    } else if (feedSource_->type == FeedType::channel) {
        ZRAnalytics::shared()->track(
            u"ChannelTab:load"_qs,
            QJsonObject{{u"content_channel_name"_qs, feedSource_->channelName()}});
    }
}

// Feed types without an event of their own return before anything is sent. The profile id is added
// for every remaining type but home, when the source has one.
void FeedViewController::trackEmptyFeed() {
    QJsonObject properties;
    QString event;
    switch (feedSource_->type) {
    case FeedType::home:
        event = u"HomeFeedEmpty:load"_qs;
        break;
    case FeedType::channel:
        event = u"ChannelFeedEmpty:load"_qs;
        // Sent as text, and as an empty text when the source has no channel; cardViewEvent sends a
        // content card's channel id as a number under the same key.
        properties.insert(u"content_channel_id"_qs, feedSource_->channel
                                                        ? QString::number(feedSource_->channel->id)
                                                        : QString());
        properties.insert(u"content_channel_name"_qs, feedSource_->channelName());
        break;
    case FeedType::bookmarks:
        event = u"BookmarksFeedEmpty:load"_qs;
        break;
    case FeedType::posts:
        event = u"RecentActivityFeedEmpty:load"_qs;
        break;
    default:
        return;
    }
    if (feedSource_->type != FeedType::home && feedSource_->advocateId)
        properties.insert(u"profile_id"_qs, double(*feedSource_->advocateId));
    ZRAnalytics::shared()->track(event, properties);
}

// Fetches an older page when the rows below the last visible one number at most pagingDistance:
// with 20 items and row 16 last in view, (20 - 1) - 16 = 3 are left. A feed whose filter rules
// paging out, a refresh under way or a table with no visible rows stops it; a source with no
// filter does page.
void FeedViewController::checkAndAddOlderFeedItems() {
    if (feedSource_->filter && feedSource_->filter->pagination == FeedPagination::none)
        return;
    if (refreshControl_ && refreshControl_->isRefreshing())
        return;
    const std::vector<ui::IndexPath> visible = tableView_->indexPathsForVisibleRows();
    if (visible.empty())
        return;
    const int lastRow = visible.back().row();
    const int count = static_cast<int>(controller_->feedItems().size());
    if ((count - 1) - lastRow > Constants::pagingDistance)
        return;
    // The next-to-last item: the service pages from it.
    const qint64 olderThanId = count >= 2 ? controller_->feedItems()[size_t(count - 2)]->Id : 0;
    setState(FeedState::loading);
    feedApiFactory_->fetch(feedSource_, Constants::olderPageItemCount, 0, olderThanId,
                           completionOnMain(false));
}

// Reports again each time it is called, with no memory of the cards already reported.
void FeedViewController::logCardViewMetrics() {
    const auto& items = controller_->feedItems();
    for (const ui::IndexPath& path : tableView_->indexPathsForVisibleRows()) {
        const int row = path.row();
        // The visible paths come from the table and the items from the data controller, so a row
        // is checked before it is used as an index; one past the end would read outside the
        // vector.
        if (row >= static_cast<int>(items.size()))
            continue;
        ui::TableViewCell* cell = tableView_->cellForRow(path);
        if (!cell)
            continue;
        // Only a card wholly inside the table's frame counts as seen.
        const QRectF frame = tableView_->convertRectTo(cell->frame(), tableView_->superview());
        // A card that is partly cut off is skipped: in a table spanning 0 to 600, one from 550 to
        // 650 does not count, and neither does a card taller than the table.
        if (!tableView_->frame().contains(frame))
            continue;
        if (const auto event = cardViewEvent(*items[size_t(row)], row))
            ZRAnalytics::shared()->track(event->first, event->second);
    }
}

// Chooses the event by the item's class and returns its name with its properties, or none for a
// class that has no event. `row` counts from 0 and is sent as it is. A missing location is left
// out for content and call-to-action cards but sent as an empty text for the others.
std::optional<std::pair<QString, QJsonObject>>
FeedViewController::cardViewEvent(const ZRFeedItem& item, int row) const {
    const std::optional<QString> location =
        itemProperties_ ? itemProperties_->location() : std::nullopt;
    QJsonObject properties;
    if (const auto* content = dynamic_cast<const ZRFeedContentItem*>(&item)) {
        properties.insert(u"position"_qs, row);
        properties.insert(u"content_id"_qs, double(content->Id));
        properties.insert(u"feed_item_id"_qs, double(content->feedItemId));
        properties.insert(u"already_viewed"_qs, content->viewed ? 1 : 0);
        if (feedSource_->isChannelFeed()) {
            properties.insert(u"content_channel_name"_qs, feedSource_->channelName());
            if (feedSource_->channel)
                properties.insert(u"content_channel_id"_qs, double(feedSource_->channel->id));
        }
        if (feedSource_->advocateId)
            properties.insert(u"profile_id"_qs, double(*feedSource_->advocateId));
        if (location)
            properties.insert(u"location"_qs, *location);
        if (itemProperties_ && itemProperties_->deeplinkCampaignToken)
            properties.insert(u"tok"_qs, *itemProperties_->deeplinkCampaignToken);
        return std::pair{u"ContentCard:view"_qs, properties};
    }
    if (const auto* callToAction = dynamic_cast<const ZRFeedCallToActionItem*>(&item)) {
        properties.insert(u"position"_qs, row);
        if (location)
            properties.insert(u"location"_qs, *location);
        properties.insert(u"content_channel_id"_qs, callToAction->subjectId);
        bool isNumber = false;
        // The subject id is text. "12" is looked up as channel 12 to add its name, while a text
        // that is no number skips the lookup and the event goes out without a name.
        const qint64 channelId = callToAction->subjectId.toLongLong(&isNumber);
        if (const auto channel = isNumber ? Channel::channel(channelId) : std::nullopt)
            properties.insert(u"content_channel_name"_qs, channel->name);
        return std::pair{u"ChannelCard:view"_qs, properties};
    }
    const QString locationText = location.value_or(QString());
    if (dynamic_cast<const ZRFeedCarouselItem*>(&item)) {
        properties.insert(u"position"_qs, row);
        properties.insert(u"location"_qs, locationText);
        return std::pair{u"ChannelCarousel:view"_qs, properties};
    }
    if (dynamic_cast<const ZRFeedOnboardingItem*>(&item))
        return std::pair{u"ContentCard:Onboard:view"_qs,
                         QJsonObject{{u"location"_qs, locationText}}};
    if (const auto* question = dynamic_cast<const ZRFeedQuestionItem*>(&item)) {
        properties.insert(u"location"_qs, locationText);
        if (question->question)
            properties.insert(u"Question_ID"_qs, question->question->ID);
        return std::pair{u"ContentCard:Question:view"_qs, properties};
    }
    return std::nullopt;
}

// Pure virtual in the delegate interface, so it must be defined for the screen to be created, even
// though this feed does nothing with it.
void FeedViewController::scrollViewWillEndDraggingWithVelocity(const QPointF&) {}

void FeedViewController::scrollViewDidScrollToTop() {}

void FeedViewController::reloadFeed(bool refreshProgramData) {
    refresh(false);
    if (refreshProgramData) {
        if (auto* tabBar = dynamic_cast<MainTabBar*>(tabBarController()))
            tabBar->refreshProgramData();
    }
}

// An update block that changes no rows: it has the table work out its layout again without a
// reload of the data.
void FeedViewController::updateRowLayout() {
    tableView_->beginUpdates();
    tableView_->endUpdates();
}

// The flag is recorded before the layout, so that it is already there when the rows are measured.
// A null item records nothing but still lays the rows out.
void FeedViewController::setItemExpanded(const std::shared_ptr<ZRFeedItem>& item, bool expanded) {
    if (item)
        controller_->setItemExpanded(*item, expanded);
    updateRowLayout();
}

// Deletes from the store only and leaves the rows alone: the store's change notification makes the
// data controller read the list again, and the row goes with that read. Without an item or a
// storage nothing happens.
void FeedViewController::removeItem(const std::shared_ptr<ZRFeedItem>& item) {
    Storage* storage =
        ApplicationRouterProtocol::screenServicesOf(applicationRouter().get()).clients.storage;
    if (!item || !storage)
        return;
    try {
        storage->deleteFeedItem(item->Id);
    } catch (const std::exception&) {
        // An item already gone has nothing left to remove.
    }
}

// Compares ids, not pointers: a record written again gets a new model, so a card may hold an older
// object for the same item. None is returned when the item is no longer in the rows.
std::optional<int> FeedViewController::indexOfItem(const ZRFeedItem& item) const {
    const auto& items = controller_->feedItems();
    for (size_t index = 0; index < items.size(); ++index) {
        if (items[index]->Id == item.Id)
            return static_cast<int>(index);
    }
    return std::nullopt;
}

} // namespace ferrolin
