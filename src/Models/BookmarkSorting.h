// The orders and selections of the member's bookmarks; each has a stored feed of its own.
#pragma once

#include "Models/RawValueTable.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class BookmarkSorting {
    shortList,
    latest,
    unread,
};

template <> struct RawValues<BookmarkSorting> {
    static constexpr RawValueTable<BookmarkSorting, 3> table = {
        "BookmarkSorting",
        {{
            {BookmarkSorting::shortList, u"shortList"},
            {BookmarkSorting::latest, u"latest"},
            {BookmarkSorting::unread, u"unread"},
        }}};
};

} // namespace ferrolin
