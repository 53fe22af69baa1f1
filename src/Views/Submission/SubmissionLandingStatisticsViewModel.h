// What the statistics panel at the top of the submit tab shows: exactly one of its three
// states (loading, normal, empty) with that state's texts, and the captions of the four add
// buttons, which every state carries.
//
// Normal: the member's own figures, the first large with its headline, the rest as rows.
// Empty: the program's first figure and the invitation to post, the invitation alone when the
// answer holds no figure at all, or the error of a failed request. Loading: nothing has
// answered yet. A finished answer is never shown as loading.
#pragma once

#include "Models/SubmissionStatistics.h"
#include "Models/ZRAPIError.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace ferrolin {

struct SubmissionLandingStatisticsViewModel {
    using Row = std::pair<QString, QString>;

    bool isNormalStateHidden = true;
    std::optional<QString> postsCount;
    std::optional<QString> postsTitle;
    std::optional<std::vector<Row>> statisticsRows;
    bool isLoadingStateHidden = false;
    bool isEmptyStateHidden = true;
    std::optional<QString> emptyTitleLabel;
    std::optional<QString> emptyDescriptionLabel;
    QString imageLabel;
    QString videoLabel;
    QString linkLabel;
    QString noteLabel;

    /// The loading state.
    SubmissionLandingStatisticsViewModel();
    /// The panel for an answer (`statistics`) or a failure (`error`); neither gives loading.
    SubmissionLandingStatisticsViewModel(const std::optional<SubmissionStatistics>& statistics,
                                         const std::optional<ZRAPIError>& error);
};

} // namespace ferrolin
