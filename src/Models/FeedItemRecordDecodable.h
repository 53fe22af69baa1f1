// A page element read straight into the record that stores it. The element is decoded whole, as
// the other readers of a page decode it (one element that fails still fails the page), and its
// decoded value goes as soon as the record holds what it keeps: the id, the element's own JSON
// and the member's flags. A page of long texts then never holds every element's decoded texts at
// once, next to their JSON and the parsed answer.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/FeedItemObject.h"
#include "Models/ItemWithJsonSource.h"

#include <utility>
#include <vector>

namespace ferrolin {

struct FeedItemRecordDecodable {
    FeedItemObject record;

    static FeedItemRecordDecodable decode(const coding::Decoder& decoder) {
        return {FeedItemObject(decoder.decodeAs<ItemWithJsonSource<AnyFeedItemDecodable>>())};
    }

    /// The records of `elements`, in order.
    static std::vector<FeedItemObject> records(std::vector<FeedItemRecordDecodable> elements) {
        std::vector<FeedItemObject> result;
        result.reserve(elements.size());
        for (FeedItemRecordDecodable& element : elements)
            result.push_back(std::move(element.record));
        return result;
    }
};

} // namespace ferrolin
