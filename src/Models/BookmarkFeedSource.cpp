/*
 * Extends the general bookmarks feed with a sorting, which always shows in the identifier but
 * changes the URL only for `unread`. Both overrides call the base version first and add to its
 * result.
 */
#include "Models/BookmarkFeedSource.h"

#include "platform/foundation/URLComponents.h"

namespace ferrolin {

BookmarkFeedSource::BookmarkFeedSource(BookmarkSorting sorting, std::optional<qint64> advocateId,
                                       std::optional<Program> program)
    : FeedSource(FeedType::bookmarks, std::nullopt, advocateId, std::move(program)),
      sorting(sorting) {}

QString BookmarkFeedSource::identifier() const {
    return FeedSource::identifier() + u"_"_qs + rawValue(sorting);
}

QUrl BookmarkFeedSource::url(const std::optional<QString>& newerThanId,
                             const std::optional<QString>& olderThanId, int pageSize) const {
    // An error thrown by the base for a missing advocate id passes through here unchanged.
    const QUrl base = FeedSource::url(newerThanId, olderThanId, pageSize);
    std::optional<foundation::URLComponents> components = foundation::URLComponents::fromURL(base);
    if (!components)
        return base;
    if (sorting == BookmarkSorting::unread) {
        std::optional<QList<foundation::URLQueryItem>> items = components->queryItems();
        if (items && !items->isEmpty()) {
            // Appending keeps the base's items and their order: a query "a=1" becomes
            // "a=1&viewed=false".
            items->append({u"viewed"_qs, u"false"_qs});
            components->setQueryItems(items);
        }
    }
    // The base URL is returned when the edited parts no longer form a URL.
    return components->url().value_or(base);
}

} // namespace ferrolin
