/*
 * Derives what an upload row displays from its content and state. Title, thumbnail and retry
 * caption are fixed at construction, while status text, button state and progress are worked out
 * on request. A changed state reaches the row through a new model.
 */
#include "Views/Submission/SubmissionsShortListItemViewModel.h"

#include "Extensions/ByteCountFormatter.h"
#include "Extensions/StringZR.h"
#include "Extensions/V330.h"
#include "Extensions/V350.h"

#include <algorithm>

namespace ferrolin {

namespace {
constexpr double titleLineHeight = 15;
}

// The parameter content is moved from at once, so everything after it reads this->content. An
// upload without a state counts as compressing.
SubmissionsShortListItemViewModel::SubmissionsShortListItemViewModel(
    SubmissionContent content, std::weak_ptr<SubmissionsShortListItemViewDelegate> delegate)
    : content(std::move(content)), retryTitle(V350::submissionRetryUploadTitle().toUpper()),
      state(this->content.state.value_or(SubmissionState::compressing())),
      delegate(std::move(delegate)) {
    // Falls back only when a value is absent: a title that is present but empty is used as it is,
    // and the description is not tried.
    const QString text = this->content.title.value_or(
        this->content.description.value_or(V330::profileShortListItemEmptyTitle()));
    title = StringZR::lineHeightAttributedString(text, titleLineHeight);
    if (this->content.image)
        image = ui::Image(*this->content.image);
}

QString SubmissionsShortListItemViewModel::statusText() const {
    switch (state.kind) {
    case SubmissionState::Kind::videoUploading:
        return ByteCountFormatter::string(state.completedBytes,
                                          ByteCountFormatter::CountStyle::file) +
               u" / "_qs +
               ByteCountFormatter::string(state.totalBytes, ByteCountFormatter::CountStyle::file);
    case SubmissionState::Kind::failed:
        return V350::submissionStatusFailedTitle();
    case SubmissionState::Kind::compressing:
        return V350::submissionStatusCompressingTitle();
    case SubmissionState::Kind::submitting:
        return V350::submissionStatusSubmittingTitle();
    }
    // Reached only if kind matches none of the cases above.
    return V350::submissionStatusCompressingTitle();
}

ui::DownloadButton::State SubmissionsShortListItemViewModel::downloadButtonState() const {
    return state.kind == SubmissionState::Kind::videoUploading ? ui::DownloadButton::State::progress
                                                               : ui::DownloadButton::State::waiting;
}

double SubmissionsShortListItemViewModel::progress() const {
    // A total of zero or less would make the division meaningless, so it counts as no progress.
    if (state.kind != SubmissionState::Kind::videoUploading || state.totalBytes <= 0)
        return 0;
    // 3 of 12 million bytes give 0.25; a completed count above the total is held at 1.
    return std::clamp(double(state.completedBytes) / double(state.totalBytes), 0.0, 1.0);
}

} // namespace ferrolin
