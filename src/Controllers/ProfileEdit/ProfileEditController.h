// Saves an edited profile: checks that it has a display name, sends the update, uploads a newly
// picked avatar under the updated profile's user id, and tells its delegate the outcome: the
// profile as the service stored it, or the profile that was to be saved and the error.
//
// A save is whole or failed: a picture that cannot be encoded or sent fails the save, although
// the update has already taken effect on the service, so the owner keeps its screen and the
// member may save again (which sends the update again).
//
// The controller keeps no state of a save: each call runs its own chain, which keeps the
// controller alive until it ends and looks the delegate up (weakly) only when the outcome is
// ready; a delegate gone by then hears nothing. The controller stores the saved profile nowhere:
// that is the delegate's business.
#pragma once

#include "Models/ProfileModel.h"
#include "Models/ZRAPIError.h"
#include "platform/async/Promise.h"
#include "platform/ui/Image.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace ferrolin {

class ProfileAPI;
class ProfileEditController;

class ProfileEditControllerDelegate {
public:
    virtual ~ProfileEditControllerDelegate() = default;
    /// `profile` as the service stored it, the picked picture sent too.
    virtual void profileSaved(const ProfileModel& profile, ProfileEditController& controller) = 0;
    /// `profile` is the one that was to be saved; `error` is none when the failure was not the
    /// service's (a picture that could not be encoded).
    virtual void profileSaveFailed(const ProfileModel& profile,
                                   const std::optional<ZRAPIError>& error,
                                   ProfileEditController& controller) = 0;
};

class ProfileEditController : public std::enable_shared_from_this<ProfileEditController> {
public:
    /// JPEG quality of an uploaded avatar, 0 to 100.
    static constexpr int avatarJpegQuality = 99;

    /// Over the shared "/api/v2" client and session.
    static std::shared_ptr<ProfileEditController> make();
    /// Over `profileApi` (the app's or a test's).
    explicit ProfileEditController(std::shared_ptr<ProfileAPI> profileApi);

    std::shared_ptr<ProfileEditControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ProfileEditControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

    /// Starts a save of `profile` (and `image`, when one was picked); returns at once.
    void saveProfile(const ProfileModel& profile, const std::optional<ui::Image>& image);
    /// Fulfilled when `profile` has a display name of at least one character.
    static async::Promise<void> validateProfile(const ProfileModel& profile);
    /// Fulfilled once `image` is uploaded for `userId`, or at once without an image.
    async::Promise<void> uploadAvatarIfNeeded(qint64 userId, const std::optional<ui::Image>& image);
    /// The JPEG data of `image`, encoded off the main thread; rejected when it yields none.
    static async::Promise<QByteArray> jpegData(const ui::Image& image);

private:
    std::weak_ptr<ProfileEditControllerDelegate> delegate_;
    std::shared_ptr<ProfileAPI> profileApi_;
};

} // namespace ferrolin
