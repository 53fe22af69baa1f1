// What the default store holds of one feed: the ids of its items, in order.
#pragma once

#include "Models/FeedSourceObject.h"
#include "platform/objectdb/Database.h"

#include <QString>

#include <vector>

namespace testsupport {

/// The ids the stored feed `identifier` lists, in order; none when it is not stored.
inline std::vector<qint64> storedFeedIds(const QString& identifier) {
    std::vector<qint64> ids;
    if (const auto feed = objectdb::Database::open()->object(u"FeedSourceObject"_qs, identifier)) {
        for (const objectdb::Object& item : ferrolin::FeedSourceObject(*feed).items().toVector())
            ids.push_back(item.integerValue(u"id"_qs));
    }
    return ids;
}

} // namespace testsupport
