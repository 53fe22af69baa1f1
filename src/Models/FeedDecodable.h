// A page of a home, channel, single-item or search-results feed: its elements under "feed", in
// the order of the array, each with its own JSON. The key is required; one element that fails
// fails the page.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/FeedPageDecodable.h"
#include "Models/ItemWithJsonSource.h"

#include <vector>

namespace ferrolin {

inline constexpr char16_t feedListKey[] = u"feed";
/// `Element` is how each element is read: decoded with its own JSON by default.
template <typename Element = ItemWithJsonSource<AnyFeedItemDecodable>>
using FeedDecodableOf = FeedPageDecodable<feedListKey, Element>;
using FeedDecodable = FeedDecodableOf<>;

} // namespace ferrolin
