// Items for the store benchmarks: the elements of the test service's seeded first home page,
// as app records and as rows of the plain tables.
#pragma once

#include "Models/FeedItemObject.h"

#include <QByteArray>
#include <sqlite3.h>

#include <vector>

namespace seededhomepage {

/// The compact JSON of each element of the seeded first home page, in page order.
const std::vector<QByteArray>& elements();
/// The JSON stored for item `id`: the seeded elements in turn.
const QByteArray& elementJson(qint64 id);
/// Unmanaged records of items `firstId` .. `firstId + count - 1`, with a like count of 3.
std::vector<ferrolin::FeedItemObject> items(qint64 firstId, int count);

/// The plain item table and its insert, with the member's flags, like count, JSON and the
/// networks shared to (as text, one a line).
inline constexpr const char* plainItemTable =
    "CREATE TABLE item (id INTEGER PRIMARY KEY, viewed INTEGER, liked INTEGER, "
    "bookmarked INTEGER, likesCount INTEGER, json BLOB, networks TEXT)";
inline constexpr const char* plainItemUpsert =
    "INSERT OR REPLACE INTO item VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
/// Binds the plain insert of item `id` as items() makes it.
void bindPlainItem(sqlite3_stmt* upsert, qint64 id);

} // namespace seededhomepage
