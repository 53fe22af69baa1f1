// A page of a home, channel, single-item or search-results feed: its elements under "feed", in
// the order of the array, each with its own JSON. The key is required; one element that fails
// fails the page.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/ItemWithJsonSource.h"

#include <vector>

namespace ferrolin {

struct FeedDecodable {
    std::vector<ItemWithJsonSource<AnyFeedItemDecodable>> items;

    static FeedDecodable decode(const coding::Decoder& decoder) {
        return FeedDecodable{
            decoder.decode<std::vector<ItemWithJsonSource<AnyFeedItemDecodable>>>(u"feed"_qs)};
    }
};

} // namespace ferrolin
