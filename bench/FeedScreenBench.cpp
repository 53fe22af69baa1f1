// The feed screens, offscreen, against their plain limits in one run:
// - a frame of the home feed scrolling through 1,000 stored items of the seeded page's mixed
//   kinds (BM_HomeFeedScrollFrame) against the plain QListView frame of TableScrollBench.cpp
//   (BM_QListViewScrollFrame);
// - opening the home feed, to its first 20 cards laid out on screen, with 1,000 or 100,000 items
//   stored by other feeds (BM_OpenHomeFeed);
// - one stored item of the home feed changing (a like, then an unlike), from the store's write
//   to the window painted with the row's new card, with 20 or 1,000 items in the feed
//   (BM_HomeFeedItemChange);
// - 1,000 catalog texts after their table's first use (BM_CatalogLookups) against a plain
//   QHash lookup of the same keys (BM_QHashLookups).
// Stores are in memory; the screens' fetches are held, so each shows what is stored.
#include "API/ZRFeedAPIFactory.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Extensions/StringCatalog.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/Storage.h"
#include "Lib/StoreRecordTypes.h"
#include "Lib/ZRAnalytics.h"
#include "Models/FeedSourceObject.h"
#include "Models/ZRFeedContentItem.h"

#include "ScrollFrames.h"
#include "SeededHomePage.h"

#include "platform/foundation/RunLoop.h"
#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include <map>

namespace {

/// A factory whose requests never complete.
class BenchHeldFeedFactory : public ferrolin::ZRFeedAPIFactory {
public:
    BenchHeldFeedFactory()
        : ZRFeedAPIFactory(nullptr,
                           std::shared_ptr<ferrolin::StorageProtocol>(std::shared_ptr<void>(),
                                                                      &ferrolin::Storage::shared()),
                           nullptr, ferrolin::NonFatalErrorLog::shared()) {}
    void fetch(std::shared_ptr<const ferrolin::FeedSource>, unsigned, qint64, qint64,
               Completion) override {}
    void fetch(std::shared_ptr<const ferrolin::FeedSource>, unsigned, Completion) override {}
};

std::shared_ptr<const ferrolin::FeedSource> benchHomeSource() {
    return std::make_shared<ferrolin::FeedSource>(ferrolin::FeedType::home, std::nullopt,
                                                  std::nullopt, std::nullopt);
}

/// An in-memory store (kept open) whose home feed lists `homeCount` items and another feed
/// `otherCount` more, made once per pair of sizes and made the default store.
void useFeedStore(int homeCount, int otherCount) {
    static std::map<std::pair<int, int>, std::shared_ptr<objectdb::Database>> stores;
    ferrolin::StoreRecordTypes::registerAll();
    objectdb::Configuration configuration;
    configuration.inMemoryIdentifier =
        QStringLiteral("feed-bench-%1-%2").arg(homeCount).arg(otherCount);
    objectdb::Configuration::setDefaultConfiguration(configuration);
    auto& store = stores[{homeCount, otherCount}];
    if (store)
        return;
    store = objectdb::Database::open();
    ferrolin::FeedSourceObject home =
        ferrolin::FeedSourceObject::findOrCreate(benchHomeSource()->identifier(), store);
    home.replaceItems(seededhomepage::items(1, homeCount), false, store);
    ferrolin::FeedSourceObject other = ferrolin::FeedSourceObject::findOrCreate(u"other"_qs, store);
    other.replaceItems(seededhomepage::items(homeCount + 1, otherCount), false, store);
}

/// Shows a home feed screen in `window` and waits until its rows are laid out.
std::shared_ptr<ferrolin::FeedViewController> openHomeFeed(ui::Window& window) {
    auto screen = std::make_shared<ferrolin::FeedViewController>(
        benchHomeSource(), std::make_shared<BenchHeldFeedFactory>());
    window.setRootViewController(screen);
    foundation::RunLoop::runUntil([&] { return screen->tableView()->numberOfRows(0) > 0; }, 10000);
    window.layoutIfNeeded();
    return screen;
}

void BM_HomeFeedScrollFrame(benchmark::State& state) {
    useFeedStore(1000, 0);
    ui::Window window;
    window.makeKeyAndVisible();
    const auto screen = openHomeFeed(window);
    ui::TableView* table = screen->tableView();
    benchframes::renderScrollFrames(state, window, *table);
    state.counters["rows"] = table->numberOfRows(0);
}
BENCHMARK(BM_HomeFeedScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_OpenHomeFeed(benchmark::State& state) {
    useFeedStore(20, int(state.range(0)));
    ui::Window window;
    window.makeKeyAndVisible();
    for (auto _ : state) {
        const auto screen = openHomeFeed(window);
        benchmark::DoNotOptimize(screen->tableView()->visibleCells().size());
        state.PauseTiming();
        window.setRootViewController(nullptr);
        foundation::RunLoop::runFor(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHomeFeed)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

/// The first row that shows a content item, which the member can like.
int firstLikeableRow(const ferrolin::FeedViewController& screen) {
    const auto& items = screen.controller()->feedItems();
    for (std::size_t row = 0; row < items.size(); ++row) {
        if (dynamic_cast<const ferrolin::ZRFeedContentItem*>(items[row].get()))
            return int(row);
    }
    qFatal("no content card in the feed");
}

/// The stored id of the first of the feed's records whose element has `elementId`: the
/// records are stored in order, and each element's cards keep the element's own id.
qint64 firstRecordOf(qint64 elementId) {
    for (qint64 id = 1; id <= qint64(seededhomepage::elements().size()); ++id) {
        const QJsonObject element =
            QJsonDocument::fromJson(seededhomepage::elementJson(id)).object();
        if (element.value(u"attributes"_qs).toObject().value(u"id"_qs).toVariant().toLongLong() ==
            elementId)
            return id;
    }
    qFatal("no stored record of element %lld", elementId);
}

void BM_HomeFeedItemChange(benchmark::State& state) {
    useFeedStore(int(state.range(0)), 0);
    ui::Window window;
    window.makeKeyAndVisible();
    const auto screen = openHomeFeed(window);
    const int row = firstLikeableRow(*screen);
    screen->tableView()->scrollToRow(ui::IndexPath::forRow(row, 0),
                                     ui::TableView::ScrollPosition::Top, false);
    window.layoutIfNeeded();
    const qint64 id = firstRecordOf(screen->controller()->feedItems().at(std::size_t(row))->Id);
    const auto likedAtRow = [&] {
        return static_cast<const ferrolin::ZRFeedContentItem&>(
                   *screen->controller()->feedItems().at(std::size_t(row)))
            .liked;
    };
    QImage frame(375, 667, QImage::Format_ARGB32_Premultiplied);
    bool liked = likedAtRow();
    for (auto _ : state) {
        liked = !liked;
        ferrolin::Storage::shared().updateFeedItem(id, std::nullopt, liked, std::nullopt,
                                                   std::nullopt);
        foundation::RunLoop::runUntil([&] { return likedAtRow() == liked; }, 10000);
        window.layoutIfNeeded();
        window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["rows"] = screen->tableView()->numberOfRows(0);
}
BENCHMARK(BM_HomeFeedItemChange)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// The keys and English defaults of the catalog table "v3.3.0", 1,000 lookups' worth.
const std::vector<std::pair<QString, QString>>& benchCatalogKeys() {
    static const std::vector<std::pair<QString, QString>> keys = [] {
        const QList<std::pair<QString, QString>> table = {
            {u"bookmarks.title"_qs, u"Bookmarks"_qs},
            {u"posts.title"_qs, u"Posts"_qs},
            {u"there is nothing here right now"_qs, u"there is nothing here right now"_qs},
            {u"you may want to check again later"_qs, u"you may want to check again later"_qs},
            {u"bookmarks.latest-filter.title"_qs, u"Latest"_qs}};
        std::vector<std::pair<QString, QString>> made;
        for (int index = 0; index < 1000; ++index)
            made.push_back(table[index % table.size()]);
        return made;
    }();
    return keys;
}

void BM_CatalogLookups(benchmark::State& state) {
    for (const auto& [key, english] : benchCatalogKeys()) // the tables' first use
        benchmark::DoNotOptimize(ferrolin::StringCatalog::lookUp(key, u"v3.3.0", english));
    for (auto _ : state) {
        for (const auto& [key, english] : benchCatalogKeys())
            benchmark::DoNotOptimize(ferrolin::StringCatalog::lookUp(key, u"v3.3.0", english));
    }
}
BENCHMARK(BM_CatalogLookups)->Unit(benchmark::kMicrosecond);

void BM_QHashLookups(benchmark::State& state) {
    QHash<QString, QString> table;
    for (const auto& [key, english] : benchCatalogKeys())
        table.insert(key, english);
    for (auto _ : state) {
        for (const auto& [key, english] : benchCatalogKeys())
            benchmark::DoNotOptimize(table.value(key, english));
    }
}
BENCHMARK(BM_QHashLookups)->Unit(benchmark::kMicrosecond);

} // namespace
