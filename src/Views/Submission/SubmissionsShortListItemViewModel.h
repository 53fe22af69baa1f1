// One upload in progress as a row of the submit tab's "Upload in progress" list: the post's
// picture and title, and what the row shows for the upload's state: its status line, whether
// the stop control (the download button) or the cancel and retry buttons show, and the share
// of a video sent so far.
#pragma once

#include "Models/SubmissionContent.h"
#include "Views/ShortList/ShortListItemViewModel.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/DownloadButton.h"
#include "platform/ui/Image.h"

#include <memory>
#include <optional>

namespace ferrolin {

/// Who takes the row's buttons on to the upload pipeline; held weakly.
class SubmissionsShortListItemViewDelegate {
public:
    virtual ~SubmissionsShortListItemViewDelegate() = default;
    /// The download button was tapped, whatever it showed.
    virtual void stopUpload(const SubmissionContent& content) = 0;
    virtual void cancelUpload(const SubmissionContent& content) = 0;
    virtual void retryUpload(const SubmissionContent& content) = 0;
};

class SubmissionsShortListItemViewModel : public ShortListItemViewModel {
public:
    /// A content without a state is counted as compressing.
    SubmissionsShortListItemViewModel(SubmissionContent content,
                                      std::weak_ptr<SubmissionsShortListItemViewDelegate> delegate);

    SubmissionContent content;
    /// The title, else the description, else "No Description", on 15-point lines.
    std::optional<ui::AttributedString> title;
    std::optional<ui::Image> image;
    QString retryTitle;
    SubmissionState state;
    std::weak_ptr<SubmissionsShortListItemViewDelegate> delegate;

    QString statusText() const;
    bool isFailed() const { return state.kind == SubmissionState::Kind::failed; }
    /// Whether the member may still stop the upload. Once the post itself is being sent the
    /// service may publish it whatever the app does, so the stop is no longer offered.
    bool canStop() const { return !isFailed() && state.kind != SubmissionState::Kind::submitting; }
    ui::DownloadButton::State downloadButtonState() const;
    /// The share of a video sent, 0 to 1; 0 in every other state and while the total is not
    /// known (0 or less).
    double progress() const;
};

} // namespace ferrolin
