// The name check before a post: when the member's profile lacks a first or a last name, the
// name screen asks for both and saves them into the profile, then re-reads it so the next
// check passes. A profile without a display name gets one made of the two names, which the
// profile needs to be saved.
#pragma once

#include "Controllers/MediaPicker/SubmissionPhotosViewControllerDelegate.h"
#include "Controllers/ProfileEdit/ProfileEditController.h"
#include "Modules/Submission/SubmissionIdentityProtocol.h"
#include "Modules/Submission/SubmissionIdentityViewModel.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace ui {
class NavigationController;
}

namespace ferrolin {

class ProfileAPI;
class SessionCache;

class SubmissionIdentityController
    : public SubmissionIdentityProtocol,
      public ProfileEditControllerDelegate,
      public SubmissionPhotosViewControllerDelegate,
      public std::enable_shared_from_this<SubmissionIdentityController> {
public:
    SubmissionIdentityController(std::shared_ptr<ProfileAPI> profileApi, SessionCache& session);

    void confirmIdentity(ui::NavigationController* navigation,
                         std::function<void(bool)> completion) override;
    /// The member left the screen with back.
    void denyIdentity();
    /// Saves the screen's names into the profile.
    void submitIdentity(const SubmissionIdentityViewModel& model);
    /// The member taps the avatar: the permission gate, then the square photo picker.
    void selectPhoto();
    void showPhotoPicker();
    /// A picked photo becomes the screen's avatar; it is uploaded with the names.
    void didSelectPhoto(const std::optional<ui::Image>& photo, const std::optional<QString>& name,
                        SubmissionPhotosViewController& viewController) override;

    void profileSaved(const ProfileModel& profile, ProfileEditController& controller) override;
    void profileSaveFailed(const ProfileModel& profile, const std::optional<ZRAPIError>& error,
                           ProfileEditController& controller) override;

private:
    std::shared_ptr<ProfileAPI> profileApi_;
    SessionCache& session_;
    std::function<void(bool)> completion_;
    QPointer<ui::NavigationController> navigationController_;
    std::shared_ptr<ProfileEditController> profileEditController_;
};

} // namespace ferrolin
