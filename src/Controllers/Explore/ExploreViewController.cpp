/*
 * Lists the stored channels for an active member and shows a notice to everyone else. Rows are
 * drawn from channels_, a copy of the stored results that is taken again at each reported change,
 * and Adapter passes the table's, the cells' and the notice's calls to the screen. Refreshing and
 * following go out to the service, while changes to the list come back through the observation of
 * the store. Unviewed counts are fetched apart from the list and end in a reload of the table.
 */
#include "Controllers/Explore/ExploreViewController.h"

#include "API/ContentChannelsAPI.h"
#include "API/ZRFeedAPIFactory.h"
#include "Controllers/Channel/ChannelFollowing.h"
#include "Extensions/AppLog.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/V302.h"
#include "Extensions/V331.h"
#include "Lib/SessionCache.h"
#include "Lib/UnviewedFeedItemCounter.h"
#include "Lib/ZRAnalytics.h"
#include "Models/ChannelObject.h"
#include "Models/FeedSource.h"
#include "Routing/ApplicationRouterContextKey.h"
#include "Routing/ApplicationRouterDestination.h"
#include "Views/Explore/ExploreTableViewCell.h"
#include "Views/Explore/InactiveView.h"
#include "Views/ZRRefreshControl.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/objectdb/Database.h"
#include "platform/objectdb/Predicate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <QJsonObject>

namespace ferrolin {

// One object serves as the table's data source and delegate, the cells' follow delegate and the
// notice's delegate, which keeps these interfaces off the screen class. It is shared, as the
// setters take shared pointers, but refers back to the screen by a plain pointer and so must not
// be called once the screen is gone.
class ExploreViewController::Adapter : public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public FollowChannelProtocol,
                                       public InactiveViewDelegate {
public:
    explicit Adapter(ExploreViewController* screen) : screen_(screen) {}

    // The list is unset until observeChannels has run with an active membership and an open store;
    // until then the table has no rows.
    int numberOfRowsInSection(ui::TableView*, int) override {
        return screen_->channels_ ? int(screen_->channels_->size()) : 0;
    }
    ui::TableViewCell* cellForRowAt(ui::TableView* table, const ui::IndexPath& indexPath) override {
        auto* cell = static_cast<ExploreTableViewCell*>(
            table->dequeueReusableCell(ui::reuseIdentifier<ExploreTableViewCell>(), indexPath));
        // channels_ is read without a check because the table asks only for rows counted by
        // numberOfRowsInSection. This holds as long as the table is told of each new snapshot.
        cell->setViewModel(ExploreTableViewCellViewModel(
            screen_->channels_->at(static_cast<size_t>(indexPath.row()))));
        cell->setFollowDelegate(std::static_pointer_cast<FollowChannelProtocol>(screen_->adapter_));
        return cell;
    }
    void didSelectRowAt(ui::TableView*, const ui::IndexPath& indexPath) override {
        screen_->didSelectRow(indexPath.row());
    }
    void toggleFollow(const ExploreTableViewCellViewModel& viewModel, bool follow) override {
        screen_->toggleFollow(viewModel, follow);
    }
    void didTapPromotionButton() override { screen_->didTapPromotionButton(); }

    ExploreViewController* screen_;
};

// These names are sent only while the screen is marked as reached from a profile; otherwise the
// plain explore events are used.
QString ExploreViewController::AnalyticsEvent::name() const {
    switch (kind) {
    case Kind::tap:
        return u"Channel:tap"_qs;
    case Kind::follow:
        return u"Channel:follow"_qs;
    case Kind::unfollow:
        return u"Channel:unfollow"_qs;
    }
    return {};
}

ExploreViewController::ExploreViewController()
    : tableView_(new ui::TableView()), adapter_(std::make_shared<Adapter>(this)) {}

ExploreViewController::~ExploreViewController() {
    // There is no token when the observation was never started, as for a guest or when the store
    // did not open.
    if (notificationToken_)
        notificationToken_->invalidate();
    // The table is only in the view tree in the table state.
    if (tableView_ && !tableView_->superview())
        delete tableView_.data();
}

void ExploreViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    navigationItem().setTitle(V302::explore());
    // The table gets its data source and cell class here, before the observation below can ask it
    // to reload.
    updateMembershipView();
    observeChannels();
}

void ExploreViewController::updateMembershipView() {
    const std::optional<ProgramMembership>& membership =
        SessionCache::sharedInstance().programMembership();
    // Only an active membership gets the table. A missing one counts like any other status and
    // leads to the notice.
    if (membership && membership->status == UserStatus::active) {
        setupTableView();
        return;
    }
    auto* notice =
        new InactiveView(ui::Image::named(u"empty-channels-icon"_qs), V331::exploreGuestTitle(),
                         V331::exploreRegisteringTitle(), view()->frame());
    notice->setDelegate(std::static_pointer_cast<InactiveViewDelegate>(adapter_));
    // The notice takes the place of the plain view the screen was loaded with; that one is
    // nobody's once replaced, unless a superview already holds it.
    ui::View* replaced = view();
    setView(notice);
    if (replaced != notice && !replaced->superview())
        delete replaced;
}

void ExploreViewController::setupTableView() {
    const double width = ui::Screen::current().size.width();
    tableView_->setDataSource(adapter_);
    tableView_->setDelegate(adapter_);
    tableView_->setBackgroundColor(ui::Color::white(229.0 / 255));
    tableView_->registerClass<ExploreTableViewCell>();
    // Rows keep a fixed share of the screen's width: a width of 1000 gives rows 400 high. The
    // estimate is the same number, so the table's guessed length matches the real one.
    tableView_->setRowHeight(0.4 * width);
    tableView_->setEstimatedRowHeight(0.4 * width);
    tableView_->setTableFooterView(new ui::View());
    refreshControl_ = new ZRRefreshControl(boundTo(this, [this] { refreshChannels(); }));
    tableView_->insertSubview(refreshControl_, 0);
    view()->addSubview(tableView_);
}

void ExploreViewController::viewWillLayoutSubviews() {
    ui::ViewController::viewWillLayoutSubviews();
    // In the notice state the table has no superview and is left alone; otherwise it fills the
    // screen's view.
    if (tableView_ && tableView_->superview() == view())
        tableView_->setFrame(view()->bounds());
}

const std::optional<objectdb::Results>& ExploreViewController::channelsResults() {
    // The flag is kept apart from the results so that a failed opening is remembered too: later
    // calls return the empty optional without trying or logging again.
    if (!channelsResultsMade_) {
        channelsResultsMade_ = true;
        try {
            channelsResults_ = objectdb::Results(objectdb::Database::open(),
                                                 QString::fromLatin1(ChannelObject::typeName))
                                   .filter(objectdb::Predicate::equal(u"default"_qs, false))
                                   .sorted(u"index"_qs);
        } catch (const std::exception& error) {
            qCWarning(appLog, "Opening the object store for the channels failed: %s", error.what());
        }
    }
    return channelsResults_;
}

// Turns the stored records into plain Channel values, so the rows stay as they are until the next
// snapshot. Without results the list is empty.
std::vector<Channel> ExploreViewController::snapshot() {
    std::vector<Channel> channels;
    if (const auto& results = channelsResults()) {
        for (const objectdb::Object& object : results->toVector())
            channels.emplace_back(ChannelObject(object));
    }
    return channels;
}

void ExploreViewController::observeChannels() {
    const std::optional<ProgramMembership>& membership =
        SessionCache::sharedInstance().programMembership();
    // The same condition as in updateMembershipView: without the table there is nothing to keep in
    // step.
    if (!membership || membership->status != UserStatus::active)
        return;
    const auto& results = channelsResults();
    if (!results)
        return;
    // Taken before observing, so the table has rows to show without waiting for the first report.
    channels_ = snapshot();
    notificationToken_ = results->observe(boundTo(
        this, [this](const objectdb::CollectionChange& change) { channelsDidChange(change); }));
}

void ExploreViewController::reloadTable() {
    if (tableView_)
        tableView_->reloadData();
}

void ExploreViewController::channelsDidChange(const objectdb::CollectionChange& change) {
    // The list is replaced before the table hears of the change, since the table's row count is
    // read from it. With 5 rows, 2 insertions and 1 deletion, the count has to be 6 by the time
    // the batch ends.
    channels_ = snapshot();
    if (!tableView_)
        return;
    switch (change.kind) {
    case objectdb::CollectionChange::Kind::Initial:
        tableView_->reloadData();
        break;
    case objectdb::CollectionChange::Kind::Update: {
        auto paths = [](const std::vector<int>& rows) {
            std::vector<ui::IndexPath> result;
            for (const int row : rows)
                result.push_back(ui::IndexPath::forRow(row, 0));
            return result;
        };
        // Insertions and deletions go into one batch, so the table compares its row count once,
        // after both, and not in between.
        tableView_->beginUpdates();
        tableView_->insertRows(paths(change.insertions), ui::TableView::RowAnimation::Automatic);
        tableView_->deleteRows(paths(change.deletions), ui::TableView::RowAnimation::Automatic);
        tableView_->endUpdates();
        // The store reports changed records at their new positions; a batch reloads by the old
        // ones, so the changed rows are reloaded once the rows stand where they are now.
        if (!change.modifications.empty())
            tableView_->reloadRows(paths(change.modifications), ui::TableView::RowAnimation::None);
        break;
    }
    // An error is only logged; the table is not asked to redraw.
    case objectdb::CollectionChange::Kind::Error:
        foundation::Console::printLine(u"The stored channel list reported an error: "_qs +
                                       change.errorMessage);
        break;
    }
}

void ExploreViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Another page of the same stack, such as a channel's, may have hidden the bar, so it is shown
    // again at each appearance.
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    refreshUnviewedCounts(boundTo(this, [this] { reloadTable(); }));
    ZRAnalytics::shared()->track(QString::fromLatin1(exploreTabLoadEvent));
}

void ExploreViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    // The profile origin holds for one visit: after the screen has been left, its events are the
    // plain ones again.
    originatedFromProfileId_.reset();
}

void ExploreViewController::refreshChannels() {
    // Serves success, failure and a missing client alike. The error is not looked at, so the
    // spinner ends in each case, and it does not wait for the counts, which are still being
    // fetched.
    auto refreshed = boundTo(this, [this](const std::optional<ZRAPIError>&) {
        refreshUnviewedCounts(boundTo(this, [this] { reloadTable(); }));
        if (refreshControl_)
            refreshControl_->endRefreshing();
    });
    ContentChannelsAPI* channels = services().clients.channels;
    if (!channels) {
        refreshed(ZRAPIError::incorrectRequestError());
        return;
    }
    channels->fetchChannels(refreshed);
}

// Fetches the feed of each viewed channel that is still stored and runs `completion` once on the
// main queue when all fetches have answered. If the store cannot be opened there are no sources,
// and the completion still runs.
void ExploreViewController::refreshUnviewedCounts(std::function<void()> completion) {
    std::vector<std::shared_ptr<const FeedSource>> sources;
    std::shared_ptr<objectdb::Database> store;
    try {
        store = objectdb::Database::open();
    } catch (const std::exception& error) {
        foundation::Console::printLine(
            u"Opening the object store for the unviewed counts failed: "_qs +
            QString::fromUtf8(error.what()));
    }
    if (store) {
        for (const qint64 id : UnviewedFeedItemCounter::shared().viewedChannelIds()) {
            if (const std::optional<ChannelObject> object = ChannelObject::channelObject(id, store))
                sources.push_back(std::make_shared<const FeedSource>(
                    FeedType::channel, Channel(*object), std::nullopt,
                    SessionCache::sharedInstance().program()));
        }
    }
    const std::shared_ptr<ZRFeedAPIFactory> feeds = services().clients.feeds;
    if (sources.empty() || !feeds) {
        // Posted instead of called directly, so the completion runs after this method has
        // returned, just as it does after real fetches.
        foundation::DispatchQueue::main().async(std::move(completion));
        return;
    }
    // Counted on the factory's queue; the last fetch to complete hands the completion over.
    auto remaining = std::make_shared<std::atomic<int>>(int(sources.size()));
    // Shared by all the fetch callbacks, so the completion stays alive until the last of them has
    // answered.
    auto finish = std::make_shared<std::function<void()>>(std::move(completion));
    for (const auto& source : sources) {
        feeds->fetch(source, unviewedRefreshItemCount, [remaining, finish](bool, const auto&) {
            // fetch_sub returns the value before the subtraction, so with 3 sources the callbacks
            // see 3, 2 and 1, and only the one that sees 1 posts the completion. The success flag
            // is ignored: a failed fetch has to count too, or the completion would never run.
            if (remaining->fetch_sub(1) == 1)
                foundation::DispatchQueue::main().async([finish] { (*finish)(); });
        });
    }
}

void ExploreViewController::didSelectRow(int row) {
    // Guards against a tap on a row the list does not hold: with 4 channels, rows 0 to 3 pass and
    // row 4 is ignored.
    if (!channels_ || row < 0 || row >= int(channels_->size()))
        return;
    // Copied out of the list, so the event below can still use it if channels_ is replaced during
    // the navigation.
    const Channel channel = channels_->at(static_cast<size_t>(row));
    if (const auto router = applicationRouter_.lock()) {
        router->navigate(
            ApplicationRouterDestination::channel,
            ApplicationRouterTypedContext{{ApplicationRouterContextKey::feedSource,
                                           FeedSource(FeedType::channel, channel, std::nullopt,
                                                      SessionCache::sharedInstance().program())}},
            true);
    }
    // A visit from a profile reports the row and the channel's id besides its name; a plain visit
    // reports the name alone. The tap is tracked even if the router is gone.
    if (originatedFromProfileId_) {
        const AnalyticsEvent event(AnalyticsEvent::Kind::tap, channel, row);
        ZRAnalytics::shared()->track(event.name(), trackingProperties(event));
    } else {
        ZRAnalytics::shared()->track(QString::fromLatin1(exploreChannelTapEvent),
                                     QJsonObject{{u"content_channel_name"_qs, channel.name}});
    }
}

void ExploreViewController::toggleFollow(const ExploreTableViewCellViewModel& viewModel,
                                         bool follow) {
    // Looked up by id, not by row, because the list may have changed since the cell was given its
    // view model.
    const std::optional<Channel> channel = Channel::channel(viewModel.channelId);
    if (!channel) {
        // Nothing to follow any more: the row drops its spinner and shows what it had.
        reloadRowOfChannel(viewModel.channelId);
        return;
    }
    // Taken at the moment of the tap, since leaving the screen clears the member while the request
    // may still be under way.
    const std::optional<qint64> profileId = originatedFromProfileId_;
    const qint64 position = viewModel.index;
    const Channel followed = *channel;
    // The profile's event needs the screen's properties; once the screen is gone the plain
    // event goes out instead.
    const QPointer<ExploreViewController> screen(this);
    const auto event = [screen, profileId, position, followed, follow] {
        if (profileId && screen) {
            const AnalyticsEvent event(follow ? AnalyticsEvent::Kind::follow
                                              : AnalyticsEvent::Kind::unfollow,
                                       followed, position);
            return ChannelFollowing::Event{event.name(), screen->trackingProperties(event)};
        }
        return ChannelFollowing::Event{
            QString::fromLatin1(follow ? exploreChannelFollowEvent : exploreChannelUnfollowEvent),
            QJsonObject{{u"content_channel_name"_qs, followed.name}}};
    };
    ChannelFollowing(services().clients.channels, ZRAnalytics::shared())
        .setFollowing(
            QString::number(followed.id), follow, event,
            boundTo(this, [this, id = followed.id](const std::optional<ZRAPIError>& error) {
                // Only a failure needs work here, to take the row out of its loading look. A
                // follow that is stored reaches the row as a modification through
                // channelsDidChange.
                if (error)
                    reloadRowOfChannel(id);
            }));
}

void ExploreViewController::reloadRowOfChannel(qint64 channelId) {
    if (!tableView_)
        return;
    if (channels_) {
        for (size_t row = 0; row < channels_->size(); ++row) {
            if (channels_->at(row).id == channelId) {
                // Reloading makes the table ask the adapter for the cell again, which sets a fresh
                // view model from the unchanged list.
                tableView_->reloadRows({ui::IndexPath::forRow(int(row), 0)},
                                       ui::TableView::RowAnimation::None);
                return;
            }
        }
    }
    // A row whose channel is no longer listed still ends its loading look.
    for (ui::TableViewCell* cell : tableView_->visibleCells()) {
        auto* row = qobject_cast<ExploreTableViewCell*>(cell);
        // Setting the same view model again makes the cell draw its state anew. Only visible cells
        // are searched, as the others show nothing to correct.
        if (row && row->viewModel() && row->viewModel()->channelId == channelId)
            row->setViewModel(row->viewModel());
    }
}

void ExploreViewController::didTapPromotionButton() {
    const auto router = applicationRouter_.lock();
    const std::optional<ProgramMembership>& membership =
        SessionCache::sharedInstance().programMembership();
    if (!router || !membership)
        return;
    // A guest is sent to log in and a registering member to the top of the home feed. Any other
    // status makes the button do nothing.
    if (membership->status == UserStatus::guest) {
        ApplicationRouterTypedContext context;
        std::shared_ptr<ui::ViewController> navigation;
        // The context takes a shared pointer, so one is obtained from the stack itself. It stays
        // null when the screen is in no stack or no shared pointer owns the stack.
        if (ui::NavigationController* stack = navigationController())
            navigation = stack->weak_from_this().lock();
        context.set(ApplicationRouterContextKey::navigationController, navigation);
        context.set(ApplicationRouterContextKey::program, SessionCache::sharedInstance().program());
        router->navigate(ApplicationRouterDestination::login, context, false);
    } else if (membership->status == UserStatus::registering) {
        router->navigate(
            ApplicationRouterDestination::home,
            ApplicationRouterTypedContext{{ApplicationRouterContextKey::scrollToTop, true}}, true);
    }
}

ScreenServices ExploreViewController::services() const {
    // The locked router is a temporary that lives to the end of the statement, which covers the
    // whole call. Once the router is gone, a null pointer is passed.
    return ApplicationRouterProtocol::screenServicesOf(applicationRouter_.lock().get());
}

QJsonObject ExploreViewController::trackingProperties(const AnalyticsEvent& event) const {
    QJsonObject properties{
        {u"location"_qs, u"channel_explore"_qs},
        {u"content_channel_id"_qs, event.channel.id},
        {u"content_channel_name"_qs, event.channel.name},
        {u"position"_qs, event.position},
    };
    // The key is left out, not sent empty, when the visit did not come from a profile.
    if (originatedFromProfileId_)
        properties.insert(u"profile_id"_qs, *originatedFromProfileId_);
    return properties;
}

} // namespace ferrolin
