// The feed's data controller over the real store: a store that cannot be opened, a stored item
// that builds no card, expanded flags that outlive a rebuild of the models.
#include "tests/feed/FeedEnvironment.h"

#include "API/ZRFeedAPIFactory.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Lib/NonFatalErrorLog.h"
#include "Models/FeedSourceObject.h"
#include "Models/ZRFeedItem.h"
#include "platform/foundation/RunLoop.h"
#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/Database.h"

#include <QFile>
#include <QJsonDocument>

using namespace ferrolin;

namespace {

std::shared_ptr<FeedSource> homeSource() {
    return std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt,
                                        feedtest::program101());
}

QByteArray seededElement(int index) {
    QFile page(QString::fromUtf8(buildpaths::testServiceDataDir) +
               u"/api/v2/feeds/home-101-page1.json"_qs);
    page.open(QIODevice::ReadOnly);
    const QJsonObject element = QJsonDocument::fromJson(page.readAll())
                                    .object()
                                    .value(u"feed"_qs)
                                    .toArray()
                                    .at(index)
                                    .toObject();
    return QJsonDocument(element).toJson(QJsonDocument::Compact);
}

bool logHas(const QString& text) {
    for (const auto& entry : NonFatalErrorLog::shared()->entries()) {
        if (entry.domain == u"com.ferrolin.feed-display"_qs && entry.description.contains(text))
            return true;
    }
    return false;
}

class FeedControllerTest : public feedtest::FeedTest {};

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
    ASSERT_TRUE(waitFor([&] { return screen->controller()->feedItems().size() == 2; }));
    EXPECT_EQ(screen->controller()->feedItems()[0]->Id, 1190);
    EXPECT_EQ(screen->controller()->feedItems()[1]->Id, 1187);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 2);
    EXPECT_TRUE(logHas(u"555"_qs));
}

TEST_F(FeedControllerTest, ExpandedFlagsOutliveARebuildAndUnsetOnesStayAbsent) {
    const auto source = homeSource();
    const auto store = objectdb::Database::open();
    FeedSourceObject feed = FeedSourceObject::findOrCreate(source->identifier(), store);
    feed.replaceItems({FeedItemObject(1187, seededElement(5)),
                       FeedItemObject(1183, seededElement(9))},
                      false, store);
    auto screen = std::make_shared<FeedViewController>(source, ZRFeedAPIFactory::shared());
    screen->view();
    ASSERT_TRUE(waitFor([&] { return screen->controller()->feedItems().size() == 2; }));
    const auto first = screen->controller()->feedItems()[0];
    screen->setItemExpanded(first, true);

    // A store change rebuilds every model.
    store->write([&] { feed.items().remove(1); });
    ASSERT_TRUE(waitFor([&] { return screen->controller()->feedItems().size() == 1; }));
    const auto rebuilt = screen->controller()->feedItems()[0];
    EXPECT_NE(rebuilt.get(), first.get());
    EXPECT_EQ(screen->controller()->isItemExpanded(*rebuilt), true);
    EXPECT_FALSE(screen->controller()->isItemExpanded(ZRFeedItem(QJsonObject{{u"id"_qs, 1183}})));
    EXPECT_EQ(screen->indexOfItem(*rebuilt), 0);
    EXPECT_FALSE(screen->indexOfItem(ZRFeedItem(QJsonObject{{u"id"_qs, 42}})));
}
