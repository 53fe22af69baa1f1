// The lists of the member's own posts by state; the raw text names the list in requests and in
// the identifiers of their stored feeds.
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

enum class SubmissionSummaryContentState {
    pending,
    published,
    scheduled,
    archived,
    uploading,
};

QString rawValue(SubmissionSummaryContentState state);
/// The localized title of the state's list, read from the catalog on every call.
QString title(SubmissionSummaryContentState state);
/// The state whose text is exactly `raw`, or nothing.
std::optional<SubmissionSummaryContentState>
submissionSummaryContentStateFromRawValue(const QString& raw);

} // namespace ferrolin
