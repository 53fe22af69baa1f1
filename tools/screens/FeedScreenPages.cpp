/*
 * Puts the app's own feed screens in a window over data taken from the test service's fixtures.
 * Each page first calls useScreensStore, because the default database, the session cache and the
 * storage are shared by the whole process and would otherwise still hold the previous page's
 * state. Pages that show posts then store a seeded page through a HeldFeedFactory, under a feed
 * source that matches the one the screen works with, and only then build the screen. No answer
 * ever arrives from the factory, so a page that needs an outcome, such as an empty feed or an
 * error, reports it to the screen by hand.
 */
#include "FeedScreenPages.h"
#include "SeededOrganisation.h"
#include "ShownFeeds.h"

#include "API/ZRFeedAPIFactory.h"
#include "BuildPaths.h"
#include "Controllers/BookmarksViewController.h"
#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Controllers/Home/HomeViewController.h"
#include "Controllers/Home/HomeViewControllerAssembler.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/StoreRecordTypes.h"
#include "Lib/ZRAnalytics.h"
#include "Models/BookmarkFeedSource.h"
#include "Models/ChannelDecodable.h"
#include "Models/ProfileModel.h"
#include "Views/ZRRefreshControl.h"
#include "platform/foundation/RunLoop.h"
#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace screens::feedscreenpages {

// The storage pointer shares ownership with an empty shared_ptr, so it points at the storage
// singleton without owning it, and releasing the last copy deletes nothing.
HeldFeedFactory::HeldFeedFactory()
    : ZRFeedAPIFactory(nullptr,
                       std::shared_ptr<ferrolin::StorageProtocol>(std::shared_ptr<void>(),
                                                                  &ferrolin::Storage::shared()),
                       ferrolin::ZRAnalytics::shared(), ferrolin::NonFatalErrorLog::shared()) {}

// An empty optional from storeFeed means that the page was stored. The source decides which feed
// the items belong to, so it has to match the one the screen is built for.
void HeldFeedFactory::storeSeededPage(const QString& file, const ferrolin::FeedSource& source) {
    if (const std::optional<ferrolin::ZRAPIError> error =
            storeFeed(QJsonValue(seededPage(file)), source, false, u"screens"_qs))
        qFatal("the seeded page %s was not stored: %s", qPrintable(file),
               qPrintable(error->title()));
}

// The id 101 also stands in the fixture names used below, such as home-101-page1.json and
// bookmarks-101.json, so the two change together.
ferrolin::Program screensProgram() {
    return SeededOrganisation::program(101);
}

// Has to run before anything on a page stores or reads data. The configuration becomes the default
// before the database is opened, because open() is given no configuration of its own.
void useScreensStore(const QString& name) {
    ferrolin::StoreRecordTypes::registerAll();
    objectdb::Configuration configuration;
    configuration.inMemoryIdentifier = u"screens-"_qs + name;
    objectdb::Configuration::setDefaultConfiguration(configuration);
    // An in-memory store lives while it is open: the page keeps it open until the next page.
    static std::shared_ptr<objectdb::Database> openStore;
    // The new store is opened before the assignment lets go of the previous page's one, so for a
    // moment both are open. Different names, such as "screens-home" and "screens-home-guest", keep
    // their contents apart.
    openStore = objectdb::Database::open();
    ferrolin::SessionCache& session = ferrolin::SessionCache::sharedInstance();
    session.setBootstrapModel(ferrolin::BootstrapModel(true));
    session.setProgram(screensProgram());
    SeededOrganisation::storeBrandingImages(screensProgram());
}

// The pictures are cached along with reading the page, so that they are at hand before a screen
// shows the items.
QJsonObject seededPage(const QString& file) {
    const QJsonObject page = SeededOrganisation::json(u"api/v2/feeds/"_qs + file);
    SeededOrganisation::cachePictures(page);
    return page;
}

namespace {

// Gives the screen the surroundings of a tab bar and a navigation controller.
// homeAfterLeavingAChannel depends on the latter, since it pushes and pops on the home's
// navigationController().
void showInNavigation(ui::Window& window, std::shared_ptr<ui::ViewController> screen) {
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({std::make_shared<ui::NavigationController>(std::move(screen))});
    window.setRootViewController(tabs);
}

/// A home page over `channel` whose feed failed (or not) with nothing stored.
void emptyHomePage(ui::Window& window, const QString& name, bool failed) {
    useScreensStore(name);
    auto page = std::make_shared<ferrolin::FeedViewController>(
        std::make_shared<ferrolin::FeedSource>(ferrolin::FeedType::home, std::nullopt, std::nullopt,
                                               screensProgram()),
        std::make_shared<HeldFeedFactory>());
    showInNavigation(window, page);
    // Laid out first, so that the page is in the window with its views in place when the outcome
    // reaches it.
    window.layoutIfNeeded();
    // The held factory never calls back, so the end of the request is reported here: a
    // default-made error stands for a failed request, nullopt for one that succeeded and left the
    // feed empty.
    page->feedDidUpdate(failed ? std::optional<ferrolin::ZRAPIError>(ferrolin::ZRAPIError())
                               : std::nullopt);
}

/// The home tab with the seeded membership's filters over the stored home feed, for a member
/// of `status`.
std::shared_ptr<ferrolin::HomeViewController>
homeFeedOf(ui::Window& window, const QString& storeName, const char* status) {
    useScreensStore(storeName);
    QJsonObject membership =
        SeededOrganisation::json(u"api/v2/program_memberships/program-101.json"_qs)
            .value(u"program_memberships"_qs)
            .toArray()
            .at(0)
            .toObject();
    // Replaces the status of the fixture's first membership, so that one file serves both the
    // "active" and the "guest" page.
    membership.insert(u"status"_qs, QString::fromLatin1(status));
    ferrolin::SessionCache::sharedInstance().setProgramMembership(
        ferrolin::ProgramMembership::fromJSON(membership));
    // The stored record carries the name, while the channel given to the feed source below has
    // only its id. homeAfterLeavingAChannel reads this record back by the id 1001, so it must be
    // stored before that.
    ferrolin::ChannelDecodable stored;
    stored.id.intValue = 1001;
    stored.name = u"Northwind News"_qs;
    ferrolin::Storage::shared().storeChannels({stored});
    ferrolin::Channel channel;
    channel.id = 1001;
    const std::vector<ferrolin::FeedFilter> filters = SeededOrganisation::feedFilters();
    auto factory = std::make_shared<HeldFeedFactory>();
    // Built from the first filter, the same channel and the same program that the home is
    // assembled with, so that the stored items belong to the first tab. They are stored before the
    // home exists.
    const ferrolin::FeedSource latest(filters.front(), channel, screensProgram());
    factory->storeSeededPage(u"home-101-page1.json"_qs, latest);
    auto home = ferrolin::HomeViewControllerAssembler(factory).assemble(filters, channel, {});
    showInNavigation(window, home);
    return home;
}

/// The feed page the home shows, once its stored items are in its rows.
ferrolin::FeedViewController* shownFeedPage(ui::Window& window,
                                            const ferrolin::HomeViewController& home) {
    // The result is a plain pointer to a page that the home's tab items own, so it is valid only
    // while the home keeps that tab.
    ferrolin::FeedViewController* page = nullptr;
    const bool shown = foundation::RunLoop::runUntil(
        [&] {
            // Layout is repeated on each check, so that new rows can come in. There may be no
            // current tab yet, or one that holds another kind of controller; both give a null page
            // and the wait goes on. The section count is tested before the rows of section 0 are
            // asked for.
            window.layoutIfNeeded();
            const std::optional<int> index = home.currentIndex();
            page = index ? dynamic_cast<ferrolin::FeedViewController*>(
                               home.tabItems().at(size_t(*index)).viewController.get())
                         : nullptr;
            return page && page->tableView() && page->tableView()->numberOfSections() > 0 &&
                   page->tableView()->numberOfRows(0) > 0;
        },
        10000);
    // After ten seconds without rows the program stops, so no sheet is made with a blank home, and
    // the pointer returned below is not null.
    if (!shown)
        qFatal("the home shows no feed page with rows");
    waitForShownFeeds(window, "home");
    return page;
}

} // namespace

void homeFeed(ui::Window& window) {
    homeFeedOf(window, u"home"_qs, "active");
}

void guestHomeFeed(ui::Window& window) {
    homeFeedOf(window, u"home-guest"_qs, "guest");
}

// The home has its rows before the channel is pushed, and the channel has shown its feed before it
// is popped. The home is thus left and returned to in a settled state, not halfway through
// loading.
void homeAfterLeavingAChannel(ui::Window& window) {
    const auto home = homeFeedOf(window, u"home-after-channel"_qs, "active");
    shownFeedPage(window, *home);
    // The channel page as a card on the feed opens it, over the seeded first page of its feed.
    const ferrolin::Channel news = *ferrolin::Channel::channel(1001);
    auto source = std::make_shared<const ferrolin::FeedSource>(ferrolin::FeedType::channel, news,
                                                               std::nullopt, screensProgram());
    auto factory = std::make_shared<HeldFeedFactory>();
    factory->storeSeededPage(u"channel-1001-page1.json"_qs, *source);
    ui::NavigationController* navigation = home->navigationController();
    navigation->pushViewController(
        std::make_shared<ferrolin::ChannelViewController>(source, factory), false);
    window.layoutIfNeeded();
    waitForShownFeeds(window, "channel page over the home");
    navigation->popViewController(false);
    window.layoutIfNeeded();
}

void homeRefreshing(ui::Window& window) {
    const auto home = homeFeedOf(window, u"home-refreshing"_qs, "active");
    // Started from code, the refresh sends nothing and is not ended by its time-out: the band
    // stays as it shows while a slow answer is awaited, the feed at its top below it, as a
    // pull leaves it.
    ferrolin::FeedViewController* page = shownFeedPage(window, *home);
    page->refreshControl()->beginRefreshing();
    window.layoutIfNeeded();
    // The smallest offset is read after the layout that follows beginRefreshing, so it is taken
    // with the refresh band in place. Read earlier, it could be the top of a feed that is not
    // refreshing.
    page->tableView()->setContentOffset(page->tableView()->minimumContentOffset());
    window.layoutIfNeeded();
}

void emptyFeed(ui::Window& window) {
    emptyHomePage(window, u"empty"_qs, false);
}

void networkError(ui::Window& window) {
    emptyHomePage(window, u"error"_qs, true);
}

void bookmarks(ui::Window& window) {
    useScreensStore(u"bookmarks"_qs);
    // The profile is set before the screen is built, and its id 5 is the one in the bookmark
    // source below. With two different ids the stored page would belong to another member's
    // bookmarks.
    ferrolin::SessionCache::sharedInstance().setProfile(
        ferrolin::ProfileModel::fromJSON(SeededOrganisation::json(u"api/v2/profiles/5.json"_qs)));
    auto factory = std::make_shared<HeldFeedFactory>();
    factory->storeSeededPage(
        u"bookmarks-101.json"_qs,
        ferrolin::BookmarkFeedSource(ferrolin::BookmarkSorting::latest, 5, screensProgram()));
    auto screen = std::make_shared<ferrolin::BookmarksViewController>(std::nullopt, factory);
    showInNavigation(window, screen);
    window.layoutIfNeeded();
}

} // namespace screens::feedscreenpages
