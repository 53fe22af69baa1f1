// A page of the member's submission summary (feed type 5): its elements under "submissions", in the
// order of the array, each with its own JSON. The key is required; one element that fails fails the
// page.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/ItemWithJsonSource.h"

#include <vector>

namespace ferrolin {

struct SubmissionsDecodable {
    std::vector<ItemWithJsonSource<AnyFeedItemDecodable>> items;

    static SubmissionsDecodable decode(const coding::Decoder& decoder) {
        return SubmissionsDecodable{
            decoder.decode<std::vector<ItemWithJsonSource<AnyFeedItemDecodable>>>(
                u"submissions"_qs)};
    }
};

} // namespace ferrolin
