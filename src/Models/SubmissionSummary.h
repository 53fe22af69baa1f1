// The member's own posts by state, as the submit tab's landing receives them: four lists of
// feed elements, each element with its own JSON so that it can be stored as a feed page's
// element is. All four keys are required; one element that fails fails the whole answer.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/ItemWithJsonSource.h"

#include <vector>

namespace ferrolin {

struct SubmissionSummary {
    using Items = std::vector<ItemWithJsonSource<AnyFeedItemDecodable>>;

    Items publishedItems;
    Items pendingItems;
    Items scheduledItems;
    Items archivedItems;

    static SubmissionSummary decode(const coding::Decoder& decoder) {
        SubmissionSummary summary;
        summary.publishedItems = decoder.decode<Items>(u"published"_qs);
        summary.pendingItems = decoder.decode<Items>(u"pending"_qs);
        summary.scheduledItems = decoder.decode<Items>(u"scheduled"_qs);
        summary.archivedItems = decoder.decode<Items>(u"archived"_qs);
        return summary;
    }
};

} // namespace ferrolin
