// The orders and selections of the member's bookmarks; each has a stored feed of its own.
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

enum class BookmarkSorting {
    shortList,
    latest,
    unread,
};

QString rawValue(BookmarkSorting sorting);
/// The sorting whose text is exactly `raw` (letter case counts), or nothing.
std::optional<BookmarkSorting> bookmarkSortingFromRawValue(const QString& raw);

} // namespace ferrolin
