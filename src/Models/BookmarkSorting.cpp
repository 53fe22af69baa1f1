#include "Models/BookmarkSorting.h"

#include "Models/RawValueTable.h"

namespace ferrolin {

namespace {

constexpr RawValueTable<BookmarkSorting, 3> table = {"BookmarkSorting",
                                                     {{
                                                         {BookmarkSorting::shortList, u"shortList"},
                                                         {BookmarkSorting::latest, u"latest"},
                                                         {BookmarkSorting::unread, u"unread"},
                                                     }}};

} // namespace

QString rawValue(BookmarkSorting sorting) {
    return table.rawValue(sorting);
}

std::optional<BookmarkSorting> bookmarkSortingFromRawValue(const QString& raw) {
    return table.fromRawValue(raw);
}

} // namespace ferrolin
