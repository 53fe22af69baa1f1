// The member's own posts by state, as the submit tab's landing receives them: four lists of
// feed elements, each element with its own JSON so that it can be stored as a feed page's
// element is. All four keys are required; one element that fails fails the whole answer.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/ItemWithJsonSource.h"

#include "platform/coding/JSONDecoder.h"

#include <QJsonObject>

#include <utility>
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
        for (const auto& [key, items] : lists)
            summary.*items = decoder.decode<Items>(QString::fromUtf16(key));
        return summary;
    }

    /// The summary read from `body`, which it takes apart: each list is taken out and read in
    /// turn, so that an answer held nowhere else is freed list by list as it is read, rather
    /// than held whole beside all that is read from it.
    static SubmissionSummary takenFrom(QJsonObject body, const coding::JSONDecoder& json) {
        SubmissionSummary summary;
        for (const auto& [keyText, items] : lists) {
            const QString key = QString::fromUtf16(keyText);
            // The list under its own key, so that what fails to read is named as `decode` names it.
            QJsonObject list;
            list.insert(key, body.take(key));
            summary.*items = json.decoderFor(list).decode<Items>(key);
        }
        return summary;
    }

private:
    /// Each list's key in the answer, in the order they are read.
    static constexpr std::pair<const char16_t*, Items SubmissionSummary::*> lists[] = {
        {u"published", &SubmissionSummary::publishedItems},
        {u"pending", &SubmissionSummary::pendingItems},
        {u"scheduled", &SubmissionSummary::scheduledItems},
        {u"archived", &SubmissionSummary::archivedItems},
    };
};

} // namespace ferrolin
