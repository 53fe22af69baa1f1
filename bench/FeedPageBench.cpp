// One 20-item feed page through the app's whole path, against the same work done by hand.
//
// App: the response body (bytes) is parsed, decoded strictly element by element, each element's
// JSON kept, and stored by the feed fetch factory's store step into the object store file (find
// the feed, add-or-update the items, replace the list, delete orphans, one transaction); the
// benchmark then runs the event loop until the one observer of the feed's list has its change.
// Plain: the same body parsed with QJsonDocument, the same rows (items with their flags, like
// count and JSON; the list; the orphan delete of the ids the list lost) written with prepared
// SQLite statements in one transaction. Both alternate between two seeded pages of the test
// service, so every iteration replaces the whole list, and both use a file in WAL mode with
// synchronous=NORMAL.
#include "API/ZRFeedAPIFactory.h"
#include "Lib/Storage.h"
#include "Models/FeedSourceObject.h"
#include "platform/objectdb/Database.h"
#include "tests/support/TemporaryContainer.h"

#include "BuildPaths.h"
#include "PlainFeedTables.h"
#include "SeededHomePage.h"
#include "tools/test-service/ServiceUrl.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>

namespace {

using namespace ferrolin;

std::array<QByteArray, 2> seededPages() {
    std::array<QByteArray, 2> pages;
    const char* names[] = {"home-101-page1.json", "home-101-page2.json"};
    for (int i = 0; i < 2; ++i) {
        const std::string page =
            testservice::ServiceUrl::seededFile(std::string("api/v2/feeds/") + names[i]);
        if (page.empty())
            qFatal("missing seeded page %s", names[i]);
        // As the service sends it: compact.
        pages[i] =
            QJsonDocument::fromJson(QByteArray::fromStdString(page)).toJson(QJsonDocument::Compact);
    }
    return pages;
}

void BM_FeedPageFetchedPathStoredAndObserved(benchmark::State& state) {
    const std::array<QByteArray, 2> pages = seededPages();
    testsupport::TemporaryContainer container;
    const objectdb::Configuration previous = objectdb::Configuration::defaultConfiguration();
    Storage().configureMigration();
    const auto factory =
        std::make_shared<ZRFeedAPIFactory>(nullptr, std::make_shared<Storage>(), nullptr, nullptr);
    const FeedSource source(FeedType::home, std::nullopt, std::nullopt, std::nullopt);

    const auto store = objectdb::Database::open();
    const FeedSourceObject feed = FeedSourceObject::findOrCreate(source.identifier(), store);
    int delivered = 0;
    objectdb::NotificationToken token =
        feed.items().observe([&](const objectdb::CollectionChange&) { ++delivered; });
    while (delivered < 1)
        QCoreApplication::processEvents();

    int iteration = 0;
    for (auto _ : state) {
        const QJsonDocument body = QJsonDocument::fromJson(pages[iteration++ % 2]);
        if (factory->storeFeed(QJsonValue(body.object()), source, false, u"feed"_qs))
            qFatal("the seeded page was not stored");
        const int expected = delivered + 1;
        while (delivered < expected)
            QCoreApplication::processEvents();
    }
    state.counters["items"] = feed.items().count();
    token = objectdb::NotificationToken();
    objectdb::Configuration::setDefaultConfiguration(previous);
}
BENCHMARK(BM_FeedPageFetchedPathStoredAndObserved)->Unit(benchmark::kMicrosecond);

/// The id an element is stored under: its "id", or the fixed ids of the synthetic elements.
qint64 elementId(const QJsonObject& element) {
    const QString type = element.value(u"type"_qs).toString();
    if (type == u"onboarding"_qs)
        return -2;
    if (type == u"welcome_video"_qs)
        return -3;
    const QJsonValue id = element.value(u"attributes"_qs).toObject().value(u"id"_qs);
    return id.isString() ? id.toString().toLongLong() : id.toInteger();
}

void BM_FeedPagePlainJsonAndSqlite(benchmark::State& state) {
    const std::array<QByteArray, 2> pages = seededPages();
    QTemporaryDir folder;
    PlainFeedTables tables(folder.filePath("plain.sqlite"), seededhomepage::plainItemTable,
                           "INTEGER", seededhomepage::plainItemUpsert);
    sqlite3_stmt* upsert = tables.upsert();

    int iteration = 0;
    for (auto _ : state) {
        const QJsonArray elements =
            QJsonDocument::fromJson(pages[iteration++ % 2]).object().value(u"feed"_qs).toArray();
        tables.begin();
        std::vector<qint64> ids;
        for (const QJsonValue& value : elements) {
            const QJsonObject element = value.toObject();
            const QJsonObject attributes = element.value(u"attributes"_qs).toObject();
            const QByteArray json = QJsonDocument(element).toJson(QJsonDocument::Compact);
            QStringList networks;
            for (const QJsonValue& network :
                 attributes.value(u"shared_to_social_networks"_qs).toArray())
                networks << network.toString();
            const QByteArray networkText = networks.join(u'\n').toUtf8();
            ids.push_back(elementId(element));
            sqlite3_bind_int64(upsert, 1, ids.back());
            sqlite3_bind_int(upsert, 2, attributes.value(u"viewed"_qs).toBool());
            sqlite3_bind_int(upsert, 3, attributes.value(u"liked"_qs).toBool());
            sqlite3_bind_int(upsert, 4, attributes.value(u"bookmarked"_qs).toBool());
            sqlite3_bind_int64(
                upsert, 5,
                attributes.value(u"reaction_counts"_qs).toObject().value(u"likes"_qs).toInteger());
            sqlite3_bind_blob(upsert, 6, json.constData(), int(json.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(upsert, 7, networkText.constData(), int(networkText.size()),
                              SQLITE_TRANSIENT);
            tables.step(upsert);
        }
        tables.replaceListAndCommit(ids.size(),
                                    [&ids](sqlite3_stmt* append, int column, std::size_t i) {
                                        sqlite3_bind_int64(append, column, ids[i]);
                                    });
    }
}
BENCHMARK(BM_FeedPagePlainJsonAndSqlite)->Unit(benchmark::kMicrosecond);

} // namespace
