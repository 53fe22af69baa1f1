// How the page store and the home read grow with the number of items stored, against their
// plain limits. Each pair takes the stored count as its argument (1,000 and 100,000), so one
// run prints both sizes side by side.
//
// The store holds the home feed's 20 items and, besides, the stored count of items listed by
// other feeds (1,000 per feed), each with the JSON of one element of the seeded first home page.
// Page store: a new 20-item first page of the home feed through Storage::storeFeedItems; the
// page before becomes orphans, deleted in the same transaction. Home read: the home feed's
// first 20 records built into card models (ZRFeedItem::item). Plain: the same rows with
// prepared SQLite statements (the clean-up checks only the ids the list lost), and the read as
// one join whose JSON is parsed with QJsonDocument. Every store is a file in WAL mode with
// synchronous=NORMAL; files are built once per size and reused by every run of a benchmark.
#include "Lib/Storage.h"
#include "Lib/StoreRecordTypes.h"
#include "Models/FeedSourceObject.h"
#include "Models/ZRFeedItem.h"

#include "PlainFeedTables.h"
#include "SeededHomePage.h"

#include "platform/objectdb/Database.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>

namespace {

using namespace ferrolin;
using namespace seededhomepage;

constexpr int growthPageSize = 20;
constexpr int feedLength = 1000;
/// Ids of the items of other feeds start here; home pages count up from 1.
constexpr qint64 otherFeedIds = 1'000'000'000;

objectdb::Configuration configurationAt(const QString& path) {
    objectdb::Configuration configuration;
    configuration.filePath = path;
    configuration.objectTypes = StoreRecordTypes::all();
    return configuration;
}

/// The file of an app store with `stored` items of other feeds and a home page, made once.
QString appStoreFile(int stored) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[stored];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        const auto store = objectdb::Database::open(configurationAt(folder->filePath("app")));
        Storage storage;
        for (int feed = 0; feed * feedLength < stored; ++feed)
            storage.storeFeedItems(items(otherFeedIds + qint64(feed) * feedLength, feedLength),
                                   u"other-%1"_qs.arg(feed), std::nullopt, false, store);
        storage.storeFeedItems(items(1, growthPageSize), u"home"_qs, std::nullopt, false, store);
    }
    return folder->filePath("app");
}

/// The plain tables with `stored` items of other feeds and a home page, made once.
PlainFeedTables& plainTables(int stored) {
    static std::map<int,
                    std::pair<std::unique_ptr<QTemporaryDir>, std::unique_ptr<PlainFeedTables>>>
        made;
    auto& [folder, tables] = made[stored];
    if (!tables) {
        folder = std::make_unique<QTemporaryDir>();
        tables = std::make_unique<PlainFeedTables>(folder->filePath("plain"), plainItemTable,
                                                   "INTEGER", plainItemUpsert);
        for (int feed = 0; feed * feedLength < stored; ++feed) {
            const qint64 first = otherFeedIds + qint64(feed) * feedLength;
            const QByteArray source = "other-" + QByteArray::number(feed);
            tables->storeOtherFeed(
                source.constData(), feedLength,
                [&](sqlite3_stmt* upsert, std::size_t i) {
                    bindPlainItem(upsert, first + qint64(i));
                },
                [&](sqlite3_stmt* append, int column, std::size_t i) {
                    sqlite3_bind_int64(append, column, first + qint64(i));
                });
        }
        tables->begin();
        for (qint64 id = 1; id <= growthPageSize; ++id) {
            bindPlainItem(tables->upsert(), id);
            tables->step(tables->upsert());
        }
        tables->replaceListAndCommit(growthPageSize,
                                     [](sqlite3_stmt* append, int column, std::size_t i) {
                                         sqlite3_bind_int64(append, column, qint64(i) + 1);
                                     });
    }
    return *tables;
}

void BM_StoreFirstPage(benchmark::State& state) {
    const int stored = int(state.range(0));
    const auto store = objectdb::Database::open(configurationAt(appStoreFile(stored)));
    Storage storage;
    // Every iteration stores new ids, so the page before is deleted as orphans.
    static qint64 nextId = 1000;
    for (auto _ : state) {
        storage.storeFeedItems(items(nextId, growthPageSize), u"home"_qs, std::nullopt, false,
                               store);
        nextId += growthPageSize;
    }
    state.counters["items"] = double(store->objects(u"FeedItemObject"_qs).count());
}
BENCHMARK(BM_StoreFirstPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PlainStoreFirstPage(benchmark::State& state) {
    PlainFeedTables& tables = plainTables(int(state.range(0)));
    static qint64 nextId = 1000;
    for (auto _ : state) {
        const qint64 first = nextId;
        nextId += growthPageSize;
        tables.begin();
        for (qint64 id = first; id < first + growthPageSize; ++id) {
            bindPlainItem(tables.upsert(), id);
            tables.step(tables.upsert());
        }
        tables.replaceListAndCommit(growthPageSize,
                                    [first](sqlite3_stmt* append, int column, std::size_t i) {
                                        sqlite3_bind_int64(append, column, first + qint64(i));
                                    });
    }
}
BENCHMARK(BM_PlainStoreFirstPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ReadHomeCards(benchmark::State& state) {
    const auto store = objectdb::Database::open(configurationAt(appStoreFile(int(state.range(0)))));
    for (auto _ : state) {
        std::vector<std::shared_ptr<ZRFeedItem>> cards;
        store->read([&] {
            const FeedSourceObject home(*store->object(u"FeedSourceObject"_qs, u"home"_qs));
            for (const objectdb::Object& record : home.items().toVector(0, growthPageSize))
                cards.push_back(ZRFeedItem::item(FeedItemObject(record)));
        });
        if (cards.size() != growthPageSize || !cards.back())
            qFatal("the home page was not read");
        benchmark::DoNotOptimize(cards);
    }
}
BENCHMARK(BM_ReadHomeCards)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

/// What a card shows, read the plain way: the member's flags, the element's parsed JSON and
/// its dates.
struct PlainCard {
    bool viewed = false;
    bool liked = false;
    bool bookmarked = false;
    qint64 likesCount = 0;
    QStringList networks;
    QJsonObject element;
    QDateTime publishedAt;
    QDateTime updatedAt;
};

void BM_PlainReadHomeCards(benchmark::State& state) {
    sqlite3* connection = plainTables(int(state.range(0))).connection();
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(connection,
                       "SELECT i.viewed, i.liked, i.bookmarked, i.likesCount, i.networks, i.json "
                       "FROM source_items s JOIN item i ON i.id = s.item "
                       "WHERE s.source = 'home' ORDER BY s.pos LIMIT ?1",
                       -1, &read, nullptr);
    for (auto _ : state) {
        std::vector<PlainCard> cards;
        sqlite3_bind_int(read, 1, growthPageSize);
        while (sqlite3_step(read) == SQLITE_ROW) {
            PlainCard card;
            card.viewed = sqlite3_column_int(read, 0);
            card.liked = sqlite3_column_int(read, 1);
            card.bookmarked = sqlite3_column_int(read, 2);
            card.likesCount = sqlite3_column_int64(read, 3);
            const auto* networks = reinterpret_cast<const char*>(sqlite3_column_text(read, 4));
            if (networks && *networks)
                card.networks = QString::fromUtf8(networks).split(u'\n');
            card.element =
                QJsonDocument::fromJson(
                    QByteArray::fromRawData(static_cast<const char*>(sqlite3_column_blob(read, 5)),
                                            sqlite3_column_bytes(read, 5)))
                    .object();
            const QJsonObject attributes = card.element.value(u"attributes"_qs).toObject();
            card.publishedAt =
                QDateTime::fromString(attributes.value(u"published_at"_qs).toString(), Qt::ISODate);
            card.updatedAt =
                QDateTime::fromString(attributes.value(u"updated_at"_qs).toString(), Qt::ISODate);
            cards.push_back(std::move(card));
        }
        sqlite3_reset(read);
        if (cards.size() != growthPageSize)
            qFatal("the plain home page was not read");
        benchmark::DoNotOptimize(cards);
    }
    sqlite3_finalize(read);
}
BENCHMARK(BM_PlainReadHomeCards)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
