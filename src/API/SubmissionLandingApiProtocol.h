// What the submit tab's landing asks of the service: the member's submission figures and the
// summary of the member's own posts by state, each for the current program. Every completion
// runs exactly once with exactly one of its two arguments.
#pragma once

#include "Models/SubmissionStatistics.h"
#include "Models/SubmissionSummary.h"
#include "Models/ZRAPIError.h"

#include <functional>
#include <optional>

namespace ferrolin {

class SubmissionLandingApiProtocol {
public:
    using StatisticsCompletion = std::function<void(
        const std::optional<SubmissionStatistics>& statistics, const std::optional<ZRAPIError>&)>;
    using SummaryCompletion = std::function<void(const std::optional<SubmissionSummary>& summary,
                                                 const std::optional<ZRAPIError>& error)>;

    virtual ~SubmissionLandingApiProtocol() = default;

    virtual void getStatistics(StatisticsCompletion completion) = 0;
    virtual void getSummary(SummaryCompletion completion) = 0;
};

} // namespace ferrolin
