/*
 * Lets a post go on once the member's cached profile carries both names. confirmIdentity keeps the
 * caller's completion and either answers true at once or pushes the name screen. The screen's
 * names come back through submitIdentity, which hands an edited profile to the profile edit
 * controller; profileSaved then re-reads the profile and answers true. Picking an avatar is a side
 * path that ends in the screen's view model, from where it is saved together with the names. A
 * failed save or re-read leaves the completion unanswered and the screen in place for another try.
 */
#include "Modules/Submission/SubmissionIdentityController.h"

#include "Controllers/MediaPicker/MediaAccessPermissionsController.h"
#include "Controllers/MediaPicker/SubmissionPhotosViewController.h"

#include "API/ProfileAPI.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Modules/Submission/SubmissionIdentityViewController.h"
#include "Modules/Submission/SubmissionText.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/NavigationController.h"

namespace ferrolin {

SubmissionIdentityController::SubmissionIdentityController(std::shared_ptr<ProfileAPI> profileApi,
                                                           SessionCache& session)
    : profileApi_(std::move(profileApi)), session_(session),
      profileEditController_(std::make_shared<ProfileEditController>(profileApi_)) {}

void SubmissionIdentityController::confirmIdentity(ui::NavigationController* navigation,
                                                   std::function<void(bool)> completion) {
    // Stored before the checks below, because both the immediate answer and the later ones from
    // the screen go through this field.
    completion_ = std::move(completion);
    navigationController_ = navigation;
    const std::optional<ProfileModel>& profile = session_.profile();
    // With no cached profile or no navigation there is nothing to check or nowhere to ask, so the
    // post goes on. A profile with a first name but no last name does get the screen.
    if (!profile ||
        (SubmissionText::nonEmpty(profile->firstName) &&
         SubmissionText::nonEmpty(profile->lastName)) ||
        !navigation) {
        if (completion_)
            completion_(true);
        return;
    }
    // Needs a shared_ptr owner of this object, so it cannot move into the constructor, where
    // shared_from_this would throw.
    profileEditController_->setDelegate(shared_from_this());
    auto screen = std::make_shared<SubmissionIdentityViewController>(shared_from_this());
    screen->setViewModel(std::make_shared<SubmissionIdentityViewModel>(*profile, profile));
    navigation->pushViewController(screen, true);
}

void SubmissionIdentityController::selectPhoto() {
    if (!navigationController_)
        return;
    // The permission answer may come after this controller is gone, so the callback holds it
    // weakly.
    const std::weak_ptr<SubmissionIdentityController> weak = weak_from_this();
    MediaAccessPermissionsController::checkPermission(
        MediaSource::photoLibrary, navigationController_,
        [weak] {
            if (const auto self = weak.lock())
                self->showPhotoPicker();
        },
        &session_);
}

void SubmissionIdentityController::showPhotoPicker() {
    if (!navigationController_)
        return;
    auto picker = std::make_shared<SubmissionPhotosViewController>(&session_);
    picker->setDelegate(weak_from_this());
    picker->setCropAspectRatio(CropAspectRatioPreset::square);
    navigationController_->present(std::make_shared<ui::NavigationController>(picker), true);
}

void SubmissionIdentityController::didSelectPhoto(const std::optional<ui::Image>& photo,
                                                  const std::optional<QString>&,
                                                  SubmissionPhotosViewController&) {
    // The picker is presented, not pushed, so the name screen is still on top of this stack. The
    // cast gives null for another screen, and the photo is then dropped.
    auto* screen = navigationController_ ? dynamic_cast<SubmissionIdentityViewController*>(
                                               navigationController_->topViewController())
                                         : nullptr;
    if (!photo || !screen || !screen->viewModel())
        return;
    screen->viewModel()->image = photo;
    // Setting the same model again makes the screen redraw itself with the new picture.
    screen->setViewModel(screen->viewModel());
}

// Answers false and leaves the screen on the stack.
void SubmissionIdentityController::denyIdentity() {
    if (completion_)
        completion_(false);
}

void SubmissionIdentityController::submitIdentity(const SubmissionIdentityViewModel& model) {
    const std::optional<ProfileModel>& cached = session_.profile();
    if (!cached)
        return;
    ZRSpinner::sharedInstance().show();
    // Works on a copy, so a save that fails leaves the session's profile as it was.
    ProfileModel profile = *cached;
    profile.firstName = model.firstName;
    profile.lastName = model.lastName;
    // The profile cannot be saved without a display name; the names just given make one.
    if (!SubmissionText::nonEmpty(profile.displayName))
        profile.displayName = profile.fullName();
    profileEditController_->saveProfile(profile, model.image);
}

void SubmissionIdentityController::profileSaved(const ProfileModel& profile,
                                                ProfileEditController&) {
    const std::weak_ptr<SubmissionIdentityController> weak = weak_from_this();
    profileApi_->getProfile(profile.userId, [weak](const std::optional<ProfileModel>&,
                                                   const std::optional<ZRAPIError>& error) {
        // Dismissed before the weak check, so the spinner shown by submitIdentity goes away even
        // when this controller no longer exists.
        ZRSpinner::sharedInstance().dismiss();
        const auto self = weak.lock();
        if (!self)
            return;
        if (error) {
            if (!error->cancelled())
                ZRStatusAlertController::shared().showError(error);
            return;
        }
        if (self->completion_)
            self->completion_(true);
    });
    // Counts the successful save, whatever the re-read brings.
    ZRAnalytics::shared()->track(u"Submit:Profile:success"_qs);
}

void SubmissionIdentityController::profileSaveFailed(const ProfileModel&,
                                                     const std::optional<ZRAPIError>& error,
                                                     ProfileEditController&) {
    // A failure without an error still shows the alert; a cancelled request is the one silent
    // case.
    if (!error || !error->cancelled())
        ZRStatusAlertController::shared().showError(error);
    ZRSpinner::sharedInstance().dismiss();
}

} // namespace ferrolin
