/*
 * Converts bookmark sortings to text and back through one table. `BookmarkFeedSource` puts that
 * text in its identifier, so changing a row's text also changes which stored feed belongs to the
 * sorting.
 */
#include "Models/BookmarkSorting.h"

#include "Models/RawValueTable.h"

namespace ferrolin {

namespace {

constexpr RawValueTable<BookmarkSorting, 3> bookmarkSortingTable = {
    "BookmarkSorting",
    {{
        {BookmarkSorting::shortList, u"shortList"},
        {BookmarkSorting::latest, u"latest"},
        {BookmarkSorting::unread, u"unread"},
    }}};

} // namespace

QString rawValue(BookmarkSorting sorting) {
    return bookmarkSortingTable.rawValue(sorting);
}

std::optional<BookmarkSorting> bookmarkSortingFromRawValue(const QString& raw) {
    return bookmarkSortingTable.fromRawValue(raw);
}

} // namespace ferrolin
