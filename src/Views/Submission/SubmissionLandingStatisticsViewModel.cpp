#include "Views/Submission/SubmissionLandingStatisticsViewModel.h"

#include "Extensions/V350.h"
#include "Extensions/V361.h"

namespace ferrolin {

namespace {

QString countText(qint64 count) {
    return QString::number(count);
}

} // namespace

SubmissionLandingStatisticsViewModel::SubmissionLandingStatisticsViewModel()
    : imageLabel(V350::submissionLandingImageTitle().toUpper()),
      videoLabel(V350::submissionLandingVideoTitle().toUpper()),
      linkLabel(V350::submissionLandingLinkTitle().toUpper()),
      noteLabel(V361::submisisonLandingNoteTitle().toUpper()) {}

SubmissionLandingStatisticsViewModel::SubmissionLandingStatisticsViewModel(
    const std::optional<SubmissionStatistics>& statistics, const std::optional<ZRAPIError>& error)
    : SubmissionLandingStatisticsViewModel() {
    const auto showEmpty = [this](std::optional<QString> title, QString description) {
        isNormalStateHidden = true;
        isLoadingStateHidden = true;
        isEmptyStateHidden = false;
        emptyTitleLabel = std::move(title);
        emptyDescriptionLabel = std::move(description);
    };
    if (statistics && statistics->userRows && !statistics->userRows->empty()) {
        std::vector<Row> rows;
        for (const SubmissionStatistics::Row& row : *statistics->userRows)
            rows.emplace_back(countText(row.count), row.decodedDescription());
        postsCount = rows.front().first;
        postsTitle = rows.front().second;
        statisticsRows = std::vector<Row>(rows.begin() + 1, rows.end());
        isNormalStateHidden = false;
        isLoadingStateHidden = true;
        isEmptyStateHidden = true;
        return;
    }
    // The program's figure stands in only for a member without figures of their own; present
    // but empty figures of the member's are no reason to show it.
    if (statistics && !statistics->userRows && statistics->programRows &&
        !statistics->programRows->empty()) {
        const SubmissionStatistics::Row& first = statistics->programRows->front();
        showEmpty(countText(first.count) + u' ' + first.decodedDescription(),
                  V350::submissionLandingEmptyDescription());
        return;
    }
    if (error) {
        showEmpty(std::nullopt, error->title());
        return;
    }
    // An answer without any figure is finished all the same: it invites the member to post
    // rather than leaving the panel loading for good.
    if (statistics)
        showEmpty(std::nullopt, V350::submissionLandingEmptyDescription());
}

} // namespace ferrolin
