// Replacing a feed's list with a new page of 20 items: through the object database with one
// observer of the list (until the observer has received the change), against the same rows
// written with plain prepared SQLite statements in one transaction. Both use a file in WAL
// mode with synchronous=NORMAL, as the app's store does.
#include "platform/objectdb/Database.h"
#include "platform/objectdb/List.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace objectdb;

constexpr int pageSize = 20;

const ObjectSchema& itemSchema() {
    static const ObjectSchema schema(
        "FeedItemObject",
        {Property::string("id"), Property::boolean("viewed"), Property::boolean("liked"),
         Property::integer("likesCount"), Property::data("json"),
         Property::stringList("sharedSocialNetworks"),
         Property::linkingObjects("feedSources", "FeedSourceObject", "items")},
        "id");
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
    while (delivered < 1)
        QCoreApplication::processEvents();

    int page = 0;
    for (auto _ : state) {
        std::vector<Object> fresh;
        for (int i = 0; i < pageSize; ++i) {
            Object item(itemSchema());
            const QString id = QString::number(page * pageSize + i);
            item.setValue("id", id);
            item.setValue("likesCount", 3);
            item.setValue("json", elementJson(id));
            fresh.push_back(item);
        }
        ++page;
        database->write([&] {
            database->addOrUpdate(fresh);
            items.removeAll();
            items.append(fresh);
            database->deleteObjects(
                database->objects("FeedItemObject").filter(Predicate::notInAnyList()));
        });
        const int expected = delivered + 1;
        while (delivered < expected)
            QCoreApplication::processEvents();
    }
    state.counters["items"] = database->objects("FeedItemObject").count();
}
BENCHMARK(BM_ObjectDbReplaceFeedPage)->Unit(benchmark::kMicrosecond);

void check(int result, sqlite3* db) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
        qFatal("sqlite: %s", sqlite3_errmsg(db));
}

void BM_PlainSqliteReplaceFeedPage(benchmark::State& state) {
    QTemporaryDir folder;
    sqlite3* db = nullptr;
    check(sqlite3_open(folder.filePath("plain.sqlite").toUtf8().constData(), &db), db);
    check(sqlite3_exec(db,
                       "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                       "CREATE TABLE item (id TEXT PRIMARY KEY, viewed INTEGER, liked INTEGER, "
                       "likesCount INTEGER, json BLOB);"
                       "CREATE TABLE source_items (source TEXT, pos INTEGER, item TEXT);"
                       "CREATE INDEX source_items_by_source ON source_items (source, pos);"
                       "CREATE INDEX source_items_by_item ON source_items (item);",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* append = nullptr;
    sqlite3_stmt* orphans = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO item VALUES (?1, 0, 0, ?2, ?3)", -1, &upsert,
                       nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM source_items WHERE source = 'home'", -1, &clear, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO source_items VALUES ('home', ?1, ?2)", -1, &append,
                       nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM item WHERE id NOT IN (SELECT item FROM source_items)", -1,
                       &orphans, nullptr);

    int page = 0;
    for (auto _ : state) {
        std::vector<QByteArray> ids;
        std::vector<QByteArray> json;
        for (int i = 0; i < pageSize; ++i) {
            ids.push_back(QByteArray::number(page * pageSize + i));
            json.push_back(elementJson(QString::fromLatin1(ids.back())));
        }
        ++page;
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        for (int i = 0; i < pageSize; ++i) {
            sqlite3_bind_text(upsert, 1, ids[i].constData(), int(ids[i].size()), SQLITE_STATIC);
            sqlite3_bind_int64(upsert, 2, 3);
            sqlite3_bind_blob(upsert, 3, json[i].constData(), int(json[i].size()), SQLITE_STATIC);
            check(sqlite3_step(upsert), db);
            sqlite3_reset(upsert);
        }
        check(sqlite3_step(clear), db);
        sqlite3_reset(clear);
        for (int i = 0; i < pageSize; ++i) {
            sqlite3_bind_int(append, 1, i);
            sqlite3_bind_text(append, 2, ids[i].constData(), int(ids[i].size()), SQLITE_STATIC);
            check(sqlite3_step(append), db);
            sqlite3_reset(append);
        }
        check(sqlite3_step(orphans), db);
        sqlite3_reset(orphans);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    for (sqlite3_stmt* statement : {upsert, clear, append, orphans})
        sqlite3_finalize(statement);
    sqlite3_close(db);
}
BENCHMARK(BM_PlainSqliteReplaceFeedPage)->Unit(benchmark::kMicrosecond);

} // namespace
