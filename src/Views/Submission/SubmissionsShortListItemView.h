// The row of one upload in progress: thumbnail, title, status line, and the controls of the
// upload's state: the download button (a tap stops the upload) while it works, the cancel and
// retry buttons once it failed.
//
// The row follows its own upload: every "SubmissionStateChangedNotification" that names its
// post gives it a new model with the new state. Taps go to the model's delegate; the row
// changes nothing itself after a tap.
#pragma once

#include "Views/ShortList/Item/ShortListItemView.h"
#include "Views/Submission/SubmissionsShortListItemViewModel.h"
#include "platform/foundation/NotificationCenter.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

namespace ferrolin {

class SubmissionsShortListItemView : public ShortListItemView {
    Q_OBJECT
public:
    /// The row of an upload row model; null for a row of another kind.
    static ShortListItemView* make(const ShortListViewModel::Item& viewModel);
    ~SubmissionsShortListItemView() override;

    const SubmissionsShortListItemViewModel& submissionsItemViewModel() const {
        return *submissionsItemViewModel_;
    }
    /// Shows `viewModel` at once.
    void setSubmissionsItemViewModel(std::shared_ptr<SubmissionsShortListItemViewModel> viewModel);

    ui::ImageView* previewImageView() const { return previewImageView_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* statusLabel() const { return statusLabel_; }
    ui::DownloadButton* progressButton() const { return progressButton_; }
    ui::Button* cancelButton() const { return cancelButton_; }
    ui::Button* retryButton() const { return retryButton_; }

    void submissionStateUpdatedNotification(const foundation::Notification& notification);
    void cancelButtonTapped();
    void retryButtonTapped();

private:
    explicit SubmissionsShortListItemView(
        std::shared_ptr<SubmissionsShortListItemViewModel> viewModel);
    void setupViews();
    void setupConstraints();
    void configure(const SubmissionsShortListItemViewModel& viewModel);
    /// Calls `action` on the model's delegate, when it is still there.
    void tell(void (SubmissionsShortListItemViewDelegate::*action)(const SubmissionContent&));

    std::shared_ptr<SubmissionsShortListItemViewModel> submissionsItemViewModel_;
    ui::ImageView* previewImageView_;
    ui::Label* titleLabel_;
    ui::Label* statusLabel_;
    ui::DownloadButton* progressButton_;
    ui::Button* cancelButton_;
    ui::Button* retryButton_;
    foundation::NotificationCenter::ObserverToken stateObserver_ = 0;
};

} // namespace ferrolin
