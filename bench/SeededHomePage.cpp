/*
 * Makes any number of benchmark items out of the few feed elements on the seeded home page. The
 * page is parsed once into compact JSON texts, and elementJson picks one of them by id. The object
 * records and the plain SQLite binding both take their JSON from there, so an id has the same body
 * on either side.
 */
#include "SeededHomePage.h"

#include "BuildPaths.h"
#include "tools/test-service/ServiceUrl.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace seededhomepage {

const std::vector<QByteArray>& elements() {
    static const std::vector<QByteArray> json = [] {
        const std::string page =
            testservice::ServiceUrl::seededFile("api/v2/feeds/home-101-page1.json");
        if (page.empty())
            qFatal("missing seeded home page");
        std::vector<QByteArray> compact;
        for (const QJsonValue& element : QJsonDocument::fromJson(QByteArray::fromStdString(page))
                                             .object()
                                             .value(u"feed"_qs)
                                             .toArray())
            compact.push_back(QJsonDocument(element.toObject()).toJson(QJsonDocument::Compact));
        return compact;
    }();
    return json;
}

const QByteArray& elementJson(qint64 id) {
    // The elements are reused in rotation: with 20 of them, id 43 takes the one at index 3. The id
    // must not be negative, and the id inside the JSON need not equal it.
    return elements()[std::size_t(id % qint64(elements().size()))];
}

std::vector<ferrolin::FeedItemObject> items(qint64 firstId, int count) {
    std::vector<ferrolin::FeedItemObject> records;
    for (qint64 id = firstId; id < firstId + count; ++id) {
        records.emplace_back(id, elementJson(id));
        records.back().setLikesCount(3);
    }
    return records;
}

void bindPlainItem(sqlite3_stmt* upsert, qint64 id) {
    const QByteArray& json = elementJson(id);
    sqlite3_bind_int64(upsert, 1, id);
    for (int column = 2; column <= 4; ++column)
        sqlite3_bind_int(upsert, column, 0);
    sqlite3_bind_int64(upsert, 5, 3);
    // The text is bound without a copy, which holds because elements() keeps it in a static vector
    // until the program ends.
    sqlite3_bind_blob(upsert, 6, json.constData(), int(json.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 7, "", 0, SQLITE_STATIC);
}

} // namespace seededhomepage
