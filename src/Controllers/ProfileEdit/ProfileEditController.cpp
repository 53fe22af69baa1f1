/*
 * Runs a save as one promise chain: validate, update, upload the avatar if there is one, then a
 * single delegate call. A failure at one step skips the steps after it and ends in the shared
 * error handler. The avatar is encoded on a background queue.
 */
#include "Controllers/ProfileEdit/ProfileEditController.h"

#include "API/APIClientV2.h"
#include "API/ProfileAPI.h"
#include "Extensions/V361.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/DispatchQueue.h"

#include <QBuffer>
#include <QImageWriter>

#include <stdexcept>

namespace ferrolin {

std::shared_ptr<ProfileEditController> ProfileEditController::make() {
    return std::make_shared<ProfileEditController>(
        std::make_shared<ProfileAPI>(APIClientV2::shared(), SessionCache::sharedInstance()));
}

ProfileEditController::ProfileEditController(std::shared_ptr<ProfileAPI> profileApi)
    : profileApi_(std::move(profileApi)) {}

async::Promise<void> ProfileEditController::validateProfile(const ProfileModel& profile) {
    // Blanks count as a name: only an absent or empty one is refused.
    if (profile.displayName && !profile.displayName->isEmpty())
        return async::Promise<void>::value();
    return async::Promise<void>::rejected(ZRAPIError(V361::profileEditDisplayNameEmptyError()));
}

async::Promise<QByteArray> ProfileEditController::jpegData(const ui::Image& image) {
    auto [promise, resolver] = async::Promise<QByteArray>::pending();
    // The block holds its own copy of the image and the resolver, so it needs nothing from the
    // caller, which has returned by then.
    foundation::DispatchQueue::global().async([image, resolver = resolver]() mutable {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(avatarJpegQuality);
        // This rejection is no ZRAPIError, which is why the delegate gets no error value for it.
        if (image.isNull() || !writer.write(image.toQImage()) || data.isEmpty())
            resolver.reject(std::runtime_error("the picture gives no JPEG data"));
        else
            resolver.fulfill(data);
    });
    return promise;
}

async::Promise<void>
ProfileEditController::uploadAvatarIfNeeded(qint64 userId, const std::optional<ui::Image>& image) {
    if (!image)
        return async::Promise<void>::value();
    // The continuation captures this copy and not the controller, so the upload does not depend on
    // the controller's life.
    std::shared_ptr<ProfileAPI> api = profileApi_;
    return jpegData(*image).then(
        [api, userId](const QByteArray& data) { return api->uploadAvatar(userId, data); });
}

void ProfileEditController::saveProfile(const ProfileModel& profile,
                                        const std::optional<ui::Image>& image) {
    auto self = shared_from_this();
    async::firstly([profile] { return validateProfile(profile); })
        .then([self, profile] { return self->profileApi_->updateProfile(profile); })
        .then([self, image](const ProfileModel& updated) {
            // The upload yields no value, so map carries the updated profile on to done. The user
            // id is the one the service returned, not the one passed in.
            return self->uploadAvatarIfNeeded(updated.userId, image).map([updated] {
                return updated;
            });
        })
        .done([self](const ProfileModel& updated) {
            if (const auto delegate = self->delegate())
                delegate->profileSaved(updated, *self);
        })
        .catchError([self, profile](const std::exception_ptr& error) {
            if (const auto delegate = self->delegate())
                delegate->profileSaveFailed(profile, async::errorAs<ZRAPIError>(error), *self);
        });
}

} // namespace ferrolin
