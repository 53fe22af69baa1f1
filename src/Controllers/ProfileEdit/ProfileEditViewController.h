// The screen on which members edit their own profile ("Edit Account"): a grouped table headed by
// the avatar header, whose rows are the form's; Cancel on the left and Done on the right. Done
// saves through the edit controller; Cancel and Done are disabled until the outcome arrives. The
// avatar's upload button opens a file chooser on the Pictures folder; a chosen picture is shrunk,
// shown, and uploaded with the next save.
//
// The screen reports saved, failed and cancelled to its delegate (the profile screen), sends the
// privacy event when the private-profile switch changed, and closes itself after a save or a
// cancel. A failed save, its picture's included, keeps the screen open with its error.
#pragma once

#include "Controllers/MediaPicker/SubmissionPhotosViewControllerDelegate.h"
#include "Controllers/ProfileEdit/ProfileEditAnalyticsEvent.h"
#include "Controllers/ProfileEdit/ProfileEditController.h"
#include "Controllers/ProfileEdit/ProfileEditViewModel.h"
#include "Lib/Trackable.h"
#include "Views/ProfileEdit/ProfileAvatarHeaderView.h"
#include "Views/ProfileEdit/ProfileEditTextFieldTableViewCell.h"
#include "Views/ZRStatusBarAlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <memory>

namespace ferrolin {

class ProfileAPI;
class ProfileEditViewController;

class ProfileEditViewControllerDelegate {
public:
    virtual ~ProfileEditViewControllerDelegate() = default;
    /// `profile` as the service stored it; called before the screen closes.
    virtual void profileEditDidSave(const ProfileModel& profile,
                                    ProfileEditViewController& screen) = 0;
    virtual void profileEditDidFail(const ProfileModel& profile,
                                    const std::optional<ZRAPIError>& error,
                                    ProfileEditViewController& screen) = 0;
    virtual void profileEditDidCancel(ProfileEditViewController& screen) = 0;
};

class ProfileEditViewController : public ui::ViewController,
                                  public ProfileEditViewProtocol,
                                  public ProfileEditControllerDelegate,
                                  public ProfileAvatarHeaderViewDelegate,
                                  public ProfileEditTextFieldTableViewCell::Delegate,
                                  public ui::TableViewDelegate,
                                  public SubmissionPhotosViewControllerDelegate,
                                  public Trackable<ProfileEditAnalyticsEvent> {
    Q_OBJECT
public:
    using AnalyticsEvent = ProfileEditAnalyticsEvent;

    ProfileEditViewController(std::shared_ptr<ProfileEditViewModel> viewModel,
                              std::shared_ptr<ProfileEditController> controller,
                              const std::weak_ptr<ProfileEditViewControllerDelegate>& delegate);
    /// The form of `profileModel`, saved through `profiles` (the shared "/api/v2" client when
    /// none is given).
    static std::shared_ptr<ProfileEditViewController>
    make(const ProfileModel& profileModel,
         const std::weak_ptr<ProfileEditViewControllerDelegate>& delegate,
         const std::shared_ptr<ProfileAPI>& profiles = nullptr);

    const std::shared_ptr<ProfileEditViewModel>& viewModel() const { return viewModel_; }
    std::shared_ptr<ProfileEditViewControllerDelegate> delegate() const { return delegate_.lock(); }
    ui::TableView* tableView() const override { return tableView_; }
    ProfileAvatarHeaderView* avatarHeaderView();
    const std::shared_ptr<ui::BarButtonItem>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<ui::BarButtonItem>& doneButton() const { return doneButton_; }
    /// The red banner of the last failure, if any.
    ZRStatusBarAlertView* errorBanner() const { return errorBanner_.data(); }

    void loadView() override;
    void viewDidLoad() override;

    void cancelButtonTapped();
    void doneButtonTapped();
    /// A picture the member chose: shrunk, then shown in the header (none changes nothing).
    void didSelectPhoto(const std::optional<ui::Image>& photo);
    /// The avatar picker's report, once it has closed.
    void didSelectPhoto(const std::optional<ui::Image>& photo, const std::optional<QString>& name,
                        SubmissionPhotosViewController& viewController) override;

    bool textFieldShouldReturn(ui::TextField* textField) override;
    void avatarHeaderViewDidTapUpload(ProfileAvatarHeaderView* header) override;
    void profileSaved(const ProfileModel& profile, ProfileEditController& controller) override;
    void profileSaveFailed(const ProfileModel& profile, const std::optional<ZRAPIError>& error,
                           ProfileEditController& controller) override;

    ui::View* viewForHeaderInSection(ui::TableView*, int section) override;
    std::optional<double> heightForHeaderInSection(ui::TableView*, int section) override;
    ui::View* viewForFooterInSection(ui::TableView*, int section) override;
    std::optional<double> heightForFooterInSection(ui::TableView*, int section) override;
    void willDisplay(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath&) override;

    QJsonObject trackingProperties(const AnalyticsEvent& event) const override;

private:
    void setupNavigationItems();
    void setSaving(bool saving);
    void showError(const QString& message);
    void track(const std::optional<AnalyticsEvent>& event) const;
    template <typename T> std::shared_ptr<T> self();

    const std::shared_ptr<ProfileEditViewModel> viewModel_;
    std::weak_ptr<ProfileEditViewControllerDelegate> delegate_;
    const std::shared_ptr<ProfileEditController> controller_;
    QPointer<ui::TableView> tableView_;
    QPointer<ProfileAvatarHeaderView> avatarHeaderView_;
    std::shared_ptr<ui::BarButtonItem> cancelButton_;
    std::shared_ptr<ui::BarButtonItem> doneButton_;
    QPointer<ZRStatusBarAlertView> errorBanner_;
};

} // namespace ferrolin
