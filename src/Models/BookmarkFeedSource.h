// The feed of the member's bookmarks in one sorting: a bookmarks feed without a channel whose
// identifier ends in "_" and the sorting's text, so each sorting keeps its own stored feed and
// its own requests. The unread selection asks only for items not yet viewed.
#pragma once

#include "Models/BookmarkSorting.h"
#include "Models/FeedSource.h"

namespace ferrolin {

class BookmarkFeedSource : public FeedSource {
public:
    /// The bookmarks of `advocateId` in `program`.
    BookmarkFeedSource(BookmarkSorting sorting, std::optional<qint64> advocateId,
                       std::optional<Program> program);

    QString identifier() const override;
    /// The bookmarks URL; for `unread`, with "viewed=false" after the other query items.
    /// Throws FeedSourceError invalidAdvocateId without an advocate id.
    QUrl url(const std::optional<QString>& newerThanId, const std::optional<QString>& olderThanId,
             int pageSize) const override;

    BookmarkSorting sorting;
};

} // namespace ferrolin
