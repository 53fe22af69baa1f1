/*
 * Maps pagination modes to their texts and back; the reverse lookup uses the forward one, so the
 * two can't disagree.
 */
#include "Models/FeedPagination.h"

namespace ferrolin {

QString rawValue(FeedPagination pagination) {
    switch (pagination) {
    case FeedPagination::older_than_id:
        return u"older_than_id"_qs;
    case FeedPagination::standard:
        return u"standard"_qs;
    case FeedPagination::none:
        return u"none"_qs;
    }
    // Reached only by a value outside the enumeration, which yields a null string.
    return QString();
}

// The match is exact, so "Standard" gives nothing. A new mode must be added to this list too.
std::optional<FeedPagination> feedPaginationFromRawValue(const QString& raw) {
    for (FeedPagination pagination :
         {FeedPagination::older_than_id, FeedPagination::standard, FeedPagination::none}) {
        if (raw == rawValue(pagination))
            return pagination;
    }
    return std::nullopt;
}

} // namespace ferrolin
