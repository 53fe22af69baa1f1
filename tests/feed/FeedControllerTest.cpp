// The feed's data controller over the real store: a store that cannot be opened, a stored item
// that builds no card (and the read that is awaited until the rows hold its models), expanded flags
// that outlive a rebuild of the models, a change of one item of a long feed building that item's
// model alone, a read that brings the rows' own models leaving their cards in place, and in-place
// videos that stop when their row leaves the screen.
#include "tests/feed/FeedEnvironment.h"
#include "tests/support/HeldAnswer.h"
#include "tests/support/TestServiceValues.h"
#include "tools/test-service/ServiceUrl.h"

#include "API/ZRFeedAPIFactory.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/Storage.h"
#include "Models/FeedSourceObject.h"
#include "Models/ZRFeedContentItem.h"
#include "Models/ZRFeedItem.h"
#include "Views/FeedCard.h"
#include "Views/NativeVideoContentCard.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/NavigationController.h"

#include <QPointer>
#include <QSemaphore>

#include <atomic>
#include <chrono>
#include <future>

#include <QFile>
#include <QJsonDocument>

using namespace ferrolin;

namespace {

std::shared_ptr<FeedSource> homeSource() {
    return std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt,
                                        feedtest::program101());
}

QByteArray seededElement(int index) {
    const std::string page = testservice::ServiceUrl::seededFile("api/v2/feeds/home-101-page1.json",
                                                                 feedtest::service().baseUrl());
    const QJsonObject element = QJsonDocument::fromJson(QByteArray::fromStdString(page))
                                    .object()
                                    .value(u"feed"_qs)
                                    .toArray()
                                    .at(index)
                                    .toObject();
    return QJsonDocument(element).toJson(QJsonDocument::Compact);
}

/// The seeded native video (element 7) playing a file that does not exist, so that no test
/// reaches the network.
QByteArray nativeVideoElement() {
    QJsonObject element = QJsonDocument::fromJson(seededElement(7)).object();
    QJsonObject attributes = element.value(u"attributes"_qs).toObject();
    attributes.insert(u"video"_qs, QJsonObject{{u"url"_qs, u"file:///nonexistent/video.mp4"_qs},
                                               {u"duration"_qs, u"01:30"_qs}});
    element.insert(u"attributes"_qs, attributes);
    return QJsonDocument(element).toJson(QJsonDocument::Compact);
}

NativeVideoContentCard* shownVideoCard(const FeedViewController& screen) {
    screen.tableView()->layoutIfNeeded();
    for (ui::TableViewCell* cell : screen.tableView()->visibleCells()) {
        if (auto* card = qobject_cast<NativeVideoContentCard*>(cell))
            return card;
    }
    return nullptr;
}

bool logHas(const QString& text) {
    for (const auto& entry : NonFatalErrorLog::shared()->entries()) {
        if (entry.domain == u"com.ferrolin.feed-display"_qs && entry.description.contains(text))
            return true;
    }
    return false;
}

class FeedControllerTest : public feedtest::FeedTest {
protected:
    void TearDown() override {
        // The held request is cancelled there, before its answer goes.
        feedtest::FeedTest::TearDown();
        heldAnswers.release();
        feedtest::service().clearRoutes();
    }

    /// The answers to GET `path` are held by the service until the test has ended, however
    /// long it takes: the newest page of the feed, so that the stored feed stays as the test left
    /// it (the request is cancelled at the end, which shows nothing).
    void holdUntilTheEnd(const std::string& path) {
        feedtest::service().route("GET", path,
                                  heldAnswers.holding([](const testservice::RecordedRequest&) {
                                      return testsupport::answer(503, "{}");
                                  }));
    }

    testsupport::HeldAnswer heldAnswers{std::chrono::minutes(1)};
};

} // namespace

TEST_F(FeedControllerTest, AStoreThatCannotBeOpenedShowsTheErrorAndTheNextRefreshTriesAgain) {
    const objectdb::Configuration working = objectdb::Configuration::defaultConfiguration();
    objectdb::Configuration broken = working;
    broken.filePath = u"/nonexistent-folder/for-sure/default.objectdb"_qs;
    objectdb::Configuration::setDefaultConfiguration(broken);
    auto screen = std::make_shared<FeedViewController>(homeSource(), ZRFeedAPIFactory::shared());
    screen->view(); // loads: no stored feed to observe
    objectdb::Configuration::setDefaultConfiguration(working);
    EXPECT_FALSE(screen->controller()->isSubscribed());
    // Nothing is read, so nothing is awaited.
    EXPECT_FALSE(screen->controller()->isReadingItems());
    EXPECT_FALSE(screen->networkErrorView()->isHidden());
    EXPECT_TRUE(logHas(u"Can't configure items subscription"_qs));

    show(screen);
    ASSERT_TRUE(waitFor([&] { return !screen->controller()->feedItems().empty(); }));
    EXPECT_TRUE(screen->controller()->isSubscribed());
    EXPECT_TRUE(screen->networkErrorView()->isHidden());
    EXPECT_FALSE(screen->tableView()->isHidden());
}

TEST_F(FeedControllerTest, AStoredItemThatBuildsNoCardIsLeftOut) {
    const auto source = homeSource();
    const auto store = objectdb::Database::open();
    FeedSourceObject feed = FeedSourceObject::findOrCreate(source->identifier(), store);
    // The seeded question, a record whose JSON is no element, and the seeded portrait story.
    feed.replaceItems({FeedItemObject(1190, seededElement(2)), FeedItemObject(555, "{not json"),
                       FeedItemObject(1187, seededElement(5))},
                      false, store);

    auto screen = std::make_shared<FeedViewController>(source, ZRFeedAPIFactory::shared());
    screen->view();
    // The stored items are read off the main thread: the controller says so until the rows
    // hold what the read built.
    EXPECT_TRUE(screen->controller()->isReadingItems());
    EXPECT_TRUE(screen->controller()->feedItems().empty());
    ASSERT_TRUE(waitFor([&] { return !screen->controller()->isReadingItems(); }));
    ASSERT_EQ(screen->controller()->feedItems().size(), 2u);
    EXPECT_EQ(screen->controller()->feedItems()[0]->Id, 1190);
    EXPECT_EQ(screen->controller()->feedItems()[1]->Id, 1187);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 2);
    EXPECT_TRUE(logHas(u"555"_qs));
}

TEST_F(FeedControllerTest, ExpandedFlagsOutliveARebuildAndUnsetOnesStayAbsent) {
    const auto source = homeSource();
    const auto store = objectdb::Database::open();
    FeedSourceObject feed = FeedSourceObject::findOrCreate(source->identifier(), store);
    feed.replaceItems(
        {FeedItemObject(1187, seededElement(5)), FeedItemObject(1183, seededElement(9))}, false,
        store);
    auto screen = std::make_shared<FeedViewController>(source, ZRFeedAPIFactory::shared());
    screen->view();
    ASSERT_TRUE(waitFor([&] { return screen->controller()->feedItems().size() == 2; }));
    const auto first = screen->controller()->feedItems()[0];
    screen->setItemExpanded(first, true);

    // The first item is written as the second leaves, so its model is built again.
    store->write([&] {
        feed.items().remove(1);
        FeedItemObject(feed.items().at(0)).setViewed(true);
    });
    ASSERT_TRUE(waitFor([&] { return screen->controller()->feedItems().size() == 1; }));
    const auto rebuilt = screen->controller()->feedItems()[0];
    EXPECT_NE(rebuilt.get(), first.get());
    EXPECT_EQ(screen->controller()->isItemExpanded(*rebuilt), true);
    EXPECT_FALSE(screen->controller()->isItemExpanded(ZRFeedItem(QJsonObject{{u"id"_qs, 1183}})));
    EXPECT_EQ(screen->indexOfItem(*rebuilt), 0);
    EXPECT_FALSE(screen->indexOfItem(ZRFeedItem(QJsonObject{{u"id"_qs, 42}})));
}

TEST_F(FeedControllerTest, ALikeInALongFeedBuildsTheLikedItemsModelAloneAndShowsIt) {
    const auto source = homeSource();
    const auto store = objectdb::Database::open();
    FeedSourceObject feed = FeedSourceObject::findOrCreate(source->identifier(), store);
    std::vector<QByteArray> elements;
    for (int index = 0; index < 20; ++index)
        elements.push_back(seededElement(index));
    // 1,000 records of the seeded page's kinds in turn; record 6 is the portrait story 1187.
    std::vector<FeedItemObject> stored;
    for (qint64 id = 1; id <= 1000; ++id)
        stored.emplace_back(id, elements[std::size_t((id - 1) % 20)]);
    feed.replaceItems(stored, false, store);
    holdUntilTheEnd("/api/v2/feed");
    auto screen = std::make_shared<FeedViewController>(source, ZRFeedAPIFactory::shared());
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->controller()->feedItems().size() > 500; }));
    const std::vector<std::shared_ptr<ZRFeedItem>> before = screen->controller()->feedItems();
    int row = 0;
    while (before[std::size_t(row)]->Id != 1187)
        ++row;
    ASSERT_TRUE(dynamic_cast<ZRFeedContentItem*>(before[std::size_t(row)].get()));
    // Counted on the reader's thread, which may still build after the test has ended.
    const auto built = std::make_shared<std::atomic<int>>(0);
    screen->controller()->setModelBuilder([built](const FeedItemObject& record) {
        ++*built;
        return ZRFeedItem::item(record);
    });

    Storage::shared().updateFeedItem(6, std::nullopt, true, std::nullopt, std::nullopt, store);
    const auto likedAtRow = [&] {
        const auto& items = screen->controller()->feedItems();
        return items.size() == before.size() &&
               static_cast<const ZRFeedContentItem&>(*items[std::size_t(row)]).liked;
    };
    ASSERT_TRUE(waitFor(likedAtRow));
    EXPECT_EQ(*built, 1);
    const std::vector<std::shared_ptr<ZRFeedItem>> after = screen->controller()->feedItems();
    for (std::size_t index = 0; index < after.size(); ++index) {
        if (int(index) != row) {
            EXPECT_EQ(after[index], before[index]) << "row " << index;
        }
    }
    // The table was reloaded: the row's card shows the new model.
    ui::TableView* table = screen->tableView();
    table->scrollToRow(ui::IndexPath::forRow(row, 0), ui::TableView::ScrollPosition::Top, false);
    table->layoutIfNeeded();
    const auto* card = qobject_cast<FeedCard*>(table->cellForRow(ui::IndexPath::forRow(row, 0)));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->item(), after[std::size_t(row)]);
}

TEST_F(FeedControllerTest, AReadThatBringsTheRowsOwnModelsLeavesTheirCellsInPlace) {
    // A read can begin after a page is stored and before the store's word of it reaches the
    // controller; the read that word then asks for brings the models the rows already hold.
    // Handing the rows their cards again would move a card from under the pointer to another row.
    holdUntilTheEnd("/api/v2/feed");
    const auto source = homeSource();
    auto screen = std::make_shared<FeedViewController>(source, ZRFeedAPIFactory::shared());
    show(screen);
    // The subscription's first delivery finds the feed empty; its read is yet to be asked for.
    ASSERT_TRUE(waitForQueuedCalls());
    // Held by the builder, which the reader's thread may still run after the test has ended.
    struct Building {
        QSemaphore pageBuilt;
        std::atomic<int> built = 0;
    };
    const auto building = std::make_shared<Building>();
    screen->controller()->setModelBuilder([building](const FeedItemObject& record) {
        auto model = ZRFeedItem::item(record);
        if (++building->built == 2)
            building->pageBuilt.release();
        return model;
    });
    // Two portrait stories, whose rows take their cards from one queue, stored from another
    // thread as a fetched page is.
    std::promise<void> stored;
    foundation::DispatchQueue::global().async([&stored, id = source->identifier()] {
        const auto store = objectdb::Database::open();
        FeedSourceObject::findOrCreate(id, store).replaceItems(
            {FeedItemObject(1187, seededElement(5)), FeedItemObject(1183, seededElement(9))}, false,
            store);
        stored.set_value();
    });
    stored.get_future().wait();
    // The first read is asked for and sees the page; the store's word is still on its way.
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_TRUE(building->pageBuilt.tryAcquire(1, testsupport::waitTimeoutMs));
    ui::TableView* table = screen->tableView();
    ASSERT_TRUE(waitFor([&] {
        return screen->controller()->feedItems().size() == 2 &&
               !screen->controller()->isReadingItems();
    }));
    table->layoutIfNeeded();
    const auto rowZero = ui::IndexPath::forRow(0, 0), rowOne = ui::IndexPath::forRow(1, 0);
    ui::TableViewCell* first = table->cellForRow(rowZero);
    ui::TableViewCell* second = table->cellForRow(rowOne);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->reuseIdentifier(), second->reuseIdentifier());

    // The store's word, and the read it asks for.
    ASSERT_TRUE(waitForQueuedCalls(2));
    ASSERT_TRUE(waitFor([&] { return !screen->controller()->isReadingItems(); }));
    table->layoutIfNeeded();
    EXPECT_EQ(table->cellForRow(rowZero), first);
    EXPECT_EQ(table->cellForRow(rowOne), second);
}

TEST_F(FeedControllerTest, AnInPlaceVideoStopsWhenItsRowLeavesTheScreenOrTheScreenGoes) {
    const auto source = homeSource();
    const auto store = objectdb::Database::open();
    FeedSourceObject feed = FeedSourceObject::findOrCreate(source->identifier(), store);
    std::vector<FeedItemObject> stored{FeedItemObject(1185, nativeVideoElement())};
    for (int index = 9; index < 20; ++index) {
        const QByteArray element = seededElement(index);
        const qint64 id =
            QJsonDocument::fromJson(element).object()[u"attributes"_qs][u"id"_qs].toInteger();
        stored.emplace_back(id, element);
    }
    feed.replaceItems(stored, false, store);
    holdUntilTheEnd("/api/v2/feed");
    // The video's own load stays under way, so that only the feed stops it.
    holdUntilTheEnd("/api/v2/feed/1185/video/credentials");
    auto screen = std::make_shared<FeedViewController>(source, ZRFeedAPIFactory::shared());
    auto stack = std::make_shared<ui::NavigationController>(screen);
    show(stack);
    ui::TableView* table = screen->tableView();
    ASSERT_TRUE(waitFor([&] { return shownVideoCard(*screen) != nullptr; }));
    QPointer<NativeVideoContentCard> card = shownVideoCard(*screen);
    card->playInPlace();
    ASSERT_TRUE(card->isPlaying());

    // A store change reloads the table: the video's row is still in view and goes on playing.
    const size_t before = screen->controller()->feedItems().size();
    store->write([&] { feed.items().remove(feed.items().count() - 1); });
    ASSERT_TRUE(waitFor([&] { return screen->controller()->feedItems().size() < before; }));
    EXPECT_EQ(shownVideoCard(*screen), card.data());
    EXPECT_TRUE(card->isPlaying());

    // Scrolled out of view: it stops and shows its preview again.
    table->scrollToRow(ui::IndexPath::forRow(table->numberOfRows(0) - 1, 0),
                       ui::TableView::ScrollPosition::Bottom, false);
    table->layoutIfNeeded();
    ASSERT_EQ(shownVideoCard(*screen), nullptr);
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->isPlaying());
    EXPECT_EQ(card->previewContainer()->alpha(), 1.0);

    // Another screen covers the feed while the video plays: it stops.
    table->scrollToRow(ui::IndexPath::forRow(0, 0), ui::TableView::ScrollPosition::Top, false);
    card = shownVideoCard(*screen);
    ASSERT_TRUE(card);
    card->playInPlace();
    ASSERT_TRUE(card->isPlaying());
    stack->pushViewController(std::make_shared<ui::ViewController>(), false);
    ASSERT_TRUE(waitFor([&] { return !card || !card->isPlaying(); }));
    ASSERT_TRUE(card);
}
