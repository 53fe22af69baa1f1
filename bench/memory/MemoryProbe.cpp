// Peak memory of storing 100 feed items and reading them back as card models, printed as the
// process's peak resident size (VmHWM) in KiB. One mode per run, so each measures alone:
//   bare   the offscreen application and nothing else;
//   plain  the items written to an SQLite file with prepared statements, then read back with
//          one join and their JSON parsed with QJsonDocument;
//   app    the items stored in the object store file with Storage::storeFeedItems (five
//          20-item pages of one feed), then read back and built into card models.
// Compare app and plain each above bare; see bench/README.md for the command. A second
// argument "--mappings" lists the resident memory per mapped file at the end.
#include "Lib/Storage.h"
#include "Lib/StoreRecordTypes.h"
#include "Models/FeedSourceObject.h"
#include "Models/ZRFeedItem.h"

#include "../PlainFeedTables.h"
#include "../SeededHomePage.h"

#include "platform/objectdb/Database.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace ferrolin;

constexpr int itemCount = 100;
constexpr int pageSize = 20;

qint64 peakResidentKiB() {
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

/// Resident KiB per mapped file (anonymous memory as "[anon]"), largest first.
void printMappings() {
    QFile smaps(u"/proc/self/smaps"_qs);
    if (!smaps.open(QIODevice::ReadOnly))
        return;
    QHash<QByteArray, qint64> resident;
    QByteArray name;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-'))
            name = fields.size() >= 6 ? fields[5] : QByteArrayLiteral("[anon]");
        else if (fields.size() >= 2 && fields[0] == "Rss:")
            resident[name] += fields[1].toLongLong();
    }
    std::vector<std::pair<qint64, QByteArray>> sorted;
    for (auto it = resident.begin(); it != resident.end(); ++it)
        sorted.emplace_back(it.value(), it.key());
    std::sort(sorted.rbegin(), sorted.rend());
    for (std::size_t i = 0; i < sorted.size() && i < 12; ++i)
        std::printf("  %7lld KiB  %s\n", sorted[i].first, sorted[i].second.constData());
}

std::size_t appPath(const QString& folder) {
    objectdb::Configuration configuration;
    configuration.filePath = folder + u"/app.objectdb"_qs;
    configuration.objectTypes = StoreRecordTypes::all();
    const auto store = objectdb::Database::open(configuration);
    Storage storage;
    for (int first = 1; first <= itemCount; first += pageSize)
        storage.storeFeedItems(seededhomepage::items(first, pageSize), u"home"_qs, std::nullopt,
                               first > 1, store);
    const FeedSourceObject home(*store->object(u"FeedSourceObject"_qs, u"home"_qs));
    std::vector<std::shared_ptr<ZRFeedItem>> cards;
    for (const objectdb::Object& record : home.items().toVector())
        cards.push_back(ZRFeedItem::item(FeedItemObject(record)));
    return cards.size();
}

std::size_t plainPath(const QString& folder) {
    PlainFeedTables tables(folder + u"/plain.sqlite"_qs, seededhomepage::plainItemTable, "INTEGER",
                           seededhomepage::plainItemUpsert);
    for (int first = 1; first <= itemCount; first += pageSize) {
        tables.begin();
        for (qint64 id = first; id < first + pageSize; ++id) {
            seededhomepage::bindPlainItem(tables.upsert(), id);
            tables.step(tables.upsert());
        }
        // One list of all the pages so far, as the app's merged feed.
        tables.replaceListAndCommit(std::size_t(first + pageSize - 1),
                                    [](sqlite3_stmt* append, int column, std::size_t i) {
                                        sqlite3_bind_int64(append, column, qint64(i) + 1);
                                    });
    }
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(tables.connection(),
                       "SELECT i.viewed, i.liked, i.bookmarked, i.likesCount, i.networks, i.json "
                       "FROM source_items s JOIN item i ON i.id = s.item "
                       "WHERE s.source = 'home' ORDER BY s.pos",
                       -1, &read, nullptr);
    std::vector<std::pair<qint64, QJsonObject>> cards;
    while (sqlite3_step(read) == SQLITE_ROW) {
        const QByteArray json = QByteArray::fromRawData(
            static_cast<const char*>(sqlite3_column_blob(read, 5)), sqlite3_column_bytes(read, 5));
        cards.emplace_back(sqlite3_column_int64(read, 3), QJsonDocument::fromJson(json).object());
    }
    sqlite3_finalize(read);
    return cards.size();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    QTemporaryDir folder;
    std::size_t cards = 0;
    if (mode == "app")
        cards = appPath(folder.path());
    else if (mode == "plain")
        cards = plainPath(folder.path());
    else if (mode != "bare") {
        std::fprintf(stderr, "usage: %s bare|plain|app\n", argv[0]);
        return 2;
    }
    if (mode != "bare" && cards != itemCount)
        qFatal("%zu cards read back, not %d", cards, itemCount);
    std::printf("%s: peak resident %lld KiB\n", mode.constData(), peakResidentKiB());
    if (argc > 2 && QByteArray(argv[2]) == "--mappings")
        printMappings();
    return 0;
}
