// A page of the member's submission summary (feed type 5): its elements under "submissions", in the
// order of the array, each with its own JSON. The key is required; one element that fails fails the
// page.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/FeedPageDecodable.h"
#include "Models/ItemWithJsonSource.h"

#include <vector>

namespace ferrolin {

inline constexpr char16_t submissionsListKey[] = u"submissions";
/// `Element` is how each element is read: decoded with its own JSON by default.
template <typename Element = ItemWithJsonSource<AnyFeedItemDecodable>>
using SubmissionsDecodableOf = FeedPageDecodable<submissionsListKey, Element>;
using SubmissionsDecodable = SubmissionsDecodableOf<>;

} // namespace ferrolin
