// Replacing a feed's list with a new page of 20 items: through the object database with one
// observer of the list (until the observer has received the change), against the same rows
// written with plain prepared SQLite statements in one transaction. Both delete as orphans only
// the items the list lost. Both use a file in WAL
// mode with synchronous=NORMAL, as the app's store does.
#include "platform/objectdb/Database.h"
#include "platform/objectdb/List.h"

#include "PlainFeedTables.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace objectdb;

constexpr int pageSize = 20;

// The linking property names the type and the list property declared in sourceSchema, so a rename
// has to be made in both schemas.
const ObjectSchema& itemSchema() {
    static const ObjectSchema schema =
        ObjectSchema("FeedItemObject",
                     {Property::string("id"), Property::boolean("viewed"),
                      Property::boolean("liked"), Property::integer("likesCount"),
                      Property::data("json"), Property::stringList("sharedSocialNetworks"),
                      Property::linkingObjects("feedSources", "FeedSourceObject", "items")},
                     "id")
            .trackingUnlisted();
    return schema;
}

const ObjectSchema& sourceSchema() {
    static const ObjectSchema schema(
        "FeedSourceObject", {Property::string("id"), Property::list("items", "FeedItemObject")},
        "id");
    return schema;
}

/// The JSON of one feed element, about the size the service sends for a text post.
QByteArray elementJson(const QString& id) {
    // The id goes in without quotes or escaping, so it has to be a number in text form: "7"
    // becomes "id":7. Both benchmarks pass decimal ids.
    return QByteArray(R"({"type":"content","attributes":{"id":)") + id.toUtf8() +
           R"(,"title":"A short title for the post","description":"Some text of the post that )"
           R"(runs over a line or two of the card","liked":false,"viewed":false,"bookmarked":false,)"
           R"("reaction_counts":{"likes":3},"shared_to_social_networks":[]}})";
}

void BM_ObjectDbReplaceFeedPage(benchmark::State& state) {
    QTemporaryDir folder;
    Configuration configuration;
    configuration.filePath = folder.filePath("bench.objectdb");
    configuration.objectTypes = {itemSchema(), sourceSchema()};
    auto database = Database::open(configuration);
    Object source(sourceSchema());
    source.setValue("id", "home");
    database->write([&] { database->add(source); });
    List items = source.list("items");
    int delivered = 0;
    NotificationToken token = items.observe([&](const CollectionChange&) { ++delivered; });
    // Waits for the observer's first call outside the timed loop, so that an iteration waits only
    // for the change it made itself.
    while (delivered < 1)
        QCoreApplication::processEvents();

    int page = 0;
    for (auto _ : state) {
        std::vector<Object> fresh;
        for (int i = 0; i < pageSize; ++i) {
            Object item(itemSchema());
            // Ids do not repeat between pages: page 0 has 0 to 19 and page 1 has 20 to 39. Each
            // new page therefore orphans the whole page before it, the most clean-up a page of
            // this size can cause.
            const QString id = QString::number(page * pageSize + i);
            item.setValue("id", id);
            item.setValue("likesCount", 3);
            item.setValue("json", elementJson(id));
            fresh.push_back(item);
        }
        ++page;
        // The order inside the write matters: the clean-up comes last, when the new items are
        // already in the list and only those of the old page are in none.
        database->write([&] {
            database->addOrUpdate(fresh);
            items.removeAll();
            items.append(fresh);
            database->deleteUnlisted("FeedItemObject");
        });
        // Taken after the write, so this relies on the observer being called from event processing
        // and not from within write; a delivery already counted would leave the loop waiting for
        // another.
        const int expected = delivered + 1;
        while (delivered < expected)
            QCoreApplication::processEvents();
    }
    // Shows whether the clean-up kept pace: with the old page deleted each time, this stays at 20
    // however many iterations ran.
    state.counters["items"] = database->objects("FeedItemObject").count();
}
BENCHMARK(BM_ObjectDbReplaceFeedPage)->Unit(benchmark::kMicrosecond);

void BM_PlainSqliteReplaceFeedPage(benchmark::State& state) {
    QTemporaryDir folder;
    // The insert takes three bindings, the id, the likes count and the JSON; viewed and liked are
    // fixed at 0. The id type given for the list table matches the item table's key.
    PlainFeedTables tables(folder.filePath("plain.sqlite"),
                           "CREATE TABLE item (id TEXT PRIMARY KEY, viewed INTEGER, "
                           "liked INTEGER, likesCount INTEGER, json BLOB)",
                           "TEXT", "INSERT OR REPLACE INTO item VALUES (?1, 0, 0, ?2, ?3)");
    sqlite3_stmt* upsert = tables.upsert();

    int page = 0;
    for (auto _ : state) {
        // These own the bytes that are bound below with SQLITE_STATIC, which SQLite does not copy.
        // They must stay unchanged until the commit, and they live to the end of the iteration.
        std::vector<QByteArray> ids;
        std::vector<QByteArray> json;
        // Building the rows is inside the timed loop, as it is in the object database's benchmark,
        // so both sides pay for it.
        for (int i = 0; i < pageSize; ++i) {
            ids.push_back(QByteArray::number(page * pageSize + i));
            json.push_back(elementJson(QString::fromLatin1(ids.back())));
        }
        ++page;
        tables.begin();
        for (int i = 0; i < pageSize; ++i) {
            sqlite3_bind_text(upsert, 1, ids[i].constData(), int(ids[i].size()), SQLITE_STATIC);
            sqlite3_bind_int64(upsert, 2, 3);
            sqlite3_bind_blob(upsert, 3, json[i].constData(), int(json[i].size()), SQLITE_STATIC);
            tables.step(upsert);
        }
        // Also ends the transaction that begin opened; the item inserts above and the list change
        // are committed together.
        tables.replaceListAndCommit(ids.size(),
                                    [&ids](sqlite3_stmt* append, int column, std::size_t i) {
                                        sqlite3_bind_text(append, column, ids[i].constData(),
                                                          int(ids[i].size()), SQLITE_STATIC);
                                    });
    }
}
BENCHMARK(BM_PlainSqliteReplaceFeedPage)->Unit(benchmark::kMicrosecond);

} // namespace
