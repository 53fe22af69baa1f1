// A page of the member's bookmarks: its elements under "contents", in the order of the array,
// each with its own JSON. The key is required; one element that fails fails the page.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/FeedPageDecodable.h"
#include "Models/ItemWithJsonSource.h"

#include <vector>

namespace ferrolin {

inline constexpr char16_t bookmarksListKey[] = u"contents";
/// `Element` is how each element is read: decoded with its own JSON by default.
template <typename Element = ItemWithJsonSource<AnyFeedItemDecodable>>
using BookmarksDecodableOf = FeedPageDecodable<bookmarksListKey, Element>;
using BookmarksDecodable = BookmarksDecodableOf<>;

} // namespace ferrolin
