// A page of the member's own posts (feed type 4): its elements under "contents", in the order of
// the array, each with its own JSON. The key is required; one element that fails fails the page.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/ItemWithJsonSource.h"

#include <vector>

namespace ferrolin {

struct ActivitiesDecodable {
    std::vector<ItemWithJsonSource<AnyFeedItemDecodable>> items;

    static ActivitiesDecodable decode(const coding::Decoder& decoder) {
        return ActivitiesDecodable{
            decoder.decode<std::vector<ItemWithJsonSource<AnyFeedItemDecodable>>>(u"contents"_qs)};
    }
};

} // namespace ferrolin
