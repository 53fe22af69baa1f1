// What the submit tab's landing controller hands its screen: a new statistics panel and new
// post lists, each a whole value that replaces the one shown, on the main thread.
#pragma once

#include "Models/ZRAPIError.h"
#include "Views/Submission/SubmissionLandingStatisticsViewModel.h"
#include "Views/Submission/SubmissionLandingSummaryViewModel.h"

#include <optional>

namespace ferrolin {

class SubmissionLandingViewProtocol {
public:
    virtual ~SubmissionLandingViewProtocol() = default;
    virtual void showStatistics(const SubmissionLandingStatisticsViewModel& viewModel) = 0;
    /// `error`: the summary request's failure, none when it succeeded.
    virtual void showSummary(const SubmissionLandingSummaryViewModel& viewModel,
                             const std::optional<ZRAPIError>& error) = 0;
};

} // namespace ferrolin
