// Remembers, for each feed, the newest item the member has seen, and tells how many items of
// the stored feed stand ahead of it. "Newer" means earlier in the feed's stored list: positions
// are compared, never ids or dates.
//
// Feeds are named by their identifier; a channel feed's begins with the channel id and "_".
// The records live in the application group's defaults, so they survive restarts; logout
// resets them. Main thread only.
#pragma once

#include "Models/ZRFeedItem.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace ferrolin {

class UnviewedFeedItemCounter {
public:
    struct Constants {
        static constexpr const char* noChannelIdMarker = "ZRUnviewedFeedItemCounterNoChannelID";
        static constexpr const char* storageKey = "persistenceManagerNewestUnviewedKey";
    };

    /// The process's counter, loaded on first use.
    static UnviewedFeedItemCounter& shared();

    /// Loads the stored records; a stored value of another shape is ignored.
    UnviewedFeedItemCounter();
    virtual ~UnviewedFeedItemCounter() = default;

    /// How many stored items of the feed stand before its newest viewed one; nothing when the
    /// feed has no record, its recorded item is no longer listed, or the store fails.
    virtual std::optional<int> unviewedCount(const QString& feedIdentifier);
    /// Records `item` as the feed's newest viewed item when it stands before the recorded one
    /// (or nothing is recorded); an item without a service id (0 or less) clears the record.
    virtual void markViewed(const ZRFeedItem& item, const QString& feedIdentifier);
    /// The channel ids of the feeds with a record, once per record.
    virtual std::vector<qint64> viewedChannelIds() const;
    /// Forgets every record, in memory and in the defaults.
    virtual void reset();

    std::map<QString, qint64> newestViewedItems;

private:
    void persist();
};

} // namespace ferrolin
