/*
 * Maps a list state to its raw word and to its localized title. One table serves both directions
 * of the raw word, so writing and reading agree, while titles come from a separate switch.
 */
#include "Models/SubmissionSummaryContentState.h"

#include "Extensions/V350.h"

#include <array>

namespace ferrolin {

namespace {

// A new state needs a row here and a larger size; without its row it would be written as "pending"
// and never read back.
constexpr std::array<std::pair<SubmissionSummaryContentState, const char*>, 5>
    contentStateRawValues{{
        {SubmissionSummaryContentState::pending, "pending"},
        {SubmissionSummaryContentState::published, "published"},
        {SubmissionSummaryContentState::scheduled, "scheduled"},
        {SubmissionSummaryContentState::archived, "archived"},
        {SubmissionSummaryContentState::uploading, "uploading"},
    }};

} // namespace

QString rawValue(SubmissionSummaryContentState state) {
    for (const auto& [value, raw] : contentStateRawValues) {
        if (value == state)
            return QLatin1String(raw);
    }
    // Reached only by a value without a table row, which would then read back as pending.
    return QLatin1String("pending");
}

QString title(SubmissionSummaryContentState state) {
    switch (state) {
    case SubmissionSummaryContentState::pending:
        return V350::submissionInReviewShortListTitle();
    case SubmissionSummaryContentState::published:
        return V350::submissionYourPostsShortListTitle();
    case SubmissionSummaryContentState::scheduled:
        return V350::submissionScheduledShortListTitle();
    case SubmissionSummaryContentState::archived:
        return V350::submissionArchivedShortListTitle();
    case SubmissionSummaryContentState::uploading:
        return V350::submissionUploadingShortListTitle();
    }
    // The same fallback as in rawValue: a value outside the enum gets the title of the pending
    // list.
    return V350::submissionInReviewShortListTitle();
}

std::optional<SubmissionSummaryContentState>
submissionSummaryContentStateFromRawValue(const QString& raw) {
    for (const auto& [value, text] : contentStateRawValues) {
        if (raw == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}

} // namespace ferrolin
