/*
 * Tells how many items of a stored feed are newer than the newest one viewed. newestViewedItems
 * maps a feed identifier to an item id; it is loaded once from Persister, changed by markViewed
 * and reset, and saved whole after a change. Positions are not saved but looked up in the feed's
 * current list on each call, so the count follows the list as items are put before the viewed one.
 */
#include "Lib/UnviewedFeedItemCounter.h"

#include "Extensions/AppLog.h"
#include "Lib/Persister.h"
#include "Models/FeedSource.h"
#include "Models/FeedSourceObject.h"

#include <QVariantMap>

#include <exception>

namespace ferrolin {

namespace {

QString storageKey() {
    return QString::fromLatin1(UnviewedFeedItemCounter::Constants::storageKey);
}

/// The ids of the stored feed's items in list order, or nothing when the store fails. Opening
/// a feed that has no record creates an empty one.
std::optional<std::vector<qint64>> storedItemIds(const QString& feedIdentifier) {
    try {
        const std::shared_ptr<objectdb::Database> store = objectdb::Database::open();
        const FeedSourceObject feed = FeedSourceObject::findOrCreate(feedIdentifier, store);
        std::vector<qint64> ids;
        for (const objectdb::Object& item : feed.items().toVector())
            ids.push_back(item.integerValue(u"id"_qs));
        return ids;
    } catch (const std::exception& error) {
        qCWarning(appLog, "Reading the stored feed failed: %s", error.what());
        return std::nullopt;
    }
}

std::optional<size_t> indexOf(const std::vector<qint64>& ids, qint64 id) {
    for (size_t index = 0; index < ids.size(); ++index) {
        if (ids[index] == id)
            return index;
    }
    return std::nullopt;
}

// Narrows a loaded value to the integer types, so that text or a floating-point number is not
// silently converted to an id.
bool isInteger(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

UnviewedFeedItemCounter& UnviewedFeedItemCounter::shared() {
    static UnviewedFeedItemCounter& counter = *new UnviewedFeedItemCounter();
    return counter;
}

UnviewedFeedItemCounter::UnviewedFeedItemCounter() {
    const QVariant stored = Persister::shared().object(storageKey());
    if (stored.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = stored.toMap();
    std::map<QString, qint64> loaded;
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        // A single value of another type discards the whole saved map: newestViewedItems is
        // assigned only after the loop has accepted each entry.
        if (!isInteger(entry.value()))
            return;
        loaded[entry.key()] = entry.value().toLongLong();
    }
    newestViewedItems = std::move(loaded);
}

std::optional<int> UnviewedFeedItemCounter::unviewedCount(const QString& feedIdentifier) {
    const std::optional<std::vector<qint64>> ids = storedItemIds(feedIdentifier);
    if (!ids)
        return std::nullopt;
    const auto recorded = newestViewedItems.find(feedIdentifier);
    if (recorded == newestViewedItems.end())
        return std::nullopt;
    const std::optional<size_t> index = indexOf(*ids, recorded->second);
    if (!index)
        return std::nullopt;
    // The position equals the number of items before the viewed one: in the list 90, 80, 70 a
    // recorded 70 gives 2 and a recorded 90 gives 0. An item that has left the list gives no count
    // rather than 0.
    return int(*index);
}

void UnviewedFeedItemCounter::markViewed(const ZRFeedItem& item, const QString& feedIdentifier) {
    const std::optional<std::vector<qint64>> ids = storedItemIds(feedIdentifier);
    if (!ids)
        return;
    const qint64 itemId = item.Id;
    const auto recorded = newestViewedItems.find(feedIdentifier);
    // Dropping the record makes unviewedCount return nothing for this feed until an item with a
    // real id is marked.
    if (itemId < 1) {
        // The empty state, onboarding and welcome cards carry no service id.
        newestViewedItems.erase(feedIdentifier);
    } else if (recorded == newestViewedItems.end()) {
        // The first item marked for a feed is recorded without checking that the list holds it.
        newestViewedItems[feedIdentifier] = itemId;
    } else if (recorded->second != itemId) {
        const std::optional<size_t> marked = indexOf(*ids, itemId);
        if (!marked)
            return;
        const std::optional<size_t> newest = indexOf(*ids, recorded->second);
        // A smaller position means newer. With the list 90, 80, 70 and 80 recorded, marking 90
        // moves the record and marking 70 leaves it. If the recorded item is no longer listed, the
        // marked one replaces it.
        if (!newest || *marked < *newest)
            recorded->second = itemId;
    }
    persist();
}

std::vector<qint64> UnviewedFeedItemCounter::viewedChannelIds() const {
    std::vector<qint64> channelIds;
    for (const auto& [key, itemId] : newestViewedItems) {
        if (key.contains(QLatin1String(Constants::noChannelIdMarker)) ||
            key.contains(QLatin1String(FeedSource::Constants::noChannelId)))
            continue;
        // The channel id is the text before the first underscore, or the whole key without one:
        // "42_abc" gives 42. Keys with the same number give it more than once.
        const QString head = key.section(u'_', 0, 0);
        bool isNumber = false;
        const qint64 channelId = head.toLongLong(&isNumber);
        if (isNumber)
            channelIds.push_back(channelId);
    }
    return channelIds;
}

void UnviewedFeedItemCounter::reset() {
    newestViewedItems.clear();
    Persister::shared().removeObject(storageKey());
}

void UnviewedFeedItemCounter::persist() {
    QVariantMap map;
    // The ids go in as 64-bit integers, one of the types that isInteger accepts when the map is
    // loaded again.
    for (const auto& [key, itemId] : newestViewedItems)
        map.insert(key, itemId);
    Persister::shared().setObject(map, storageKey());
}

} // namespace ferrolin
