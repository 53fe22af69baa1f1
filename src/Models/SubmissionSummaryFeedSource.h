// The member's submissions in one state: a summary feed whose identifier and path both end in
// the state's word, so each state keeps its own stored feed and its own requests.
#pragma once

#include "Models/FeedSource.h"
#include "Models/SubmissionSummaryContentState.h"

namespace ferrolin {

class SubmissionSummaryFeedSource : public FeedSource {
public:
    /// The submissions in `state` of `program`.
    SubmissionSummaryFeedSource(SubmissionSummaryContentState state,
                                std::optional<Program> program);

    QString identifier() const override;
    /// The summary URL with "/" and the state's word after the path.
    QUrl url(const std::optional<QString>& newerThanId, const std::optional<QString>& olderThanId,
             int pageSize) const override;

    SubmissionSummaryContentState state;
};

} // namespace ferrolin
