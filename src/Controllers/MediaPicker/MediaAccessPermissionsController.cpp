/*
 * Decides whether a media source may be used from two facts: whether the program can read it, and
 * whether a consent flag is stored for it in the user defaults. checkPermission turns the
 * resulting status into the refusal alert, the pre-permission card or the caller's action. The
 * card comes back through requestAccess, which stores the flag and then works out the status by
 * the same rule.
 */
#include "Controllers/MediaPicker/MediaAccessPermissionsController.h"

#include "Controllers/MediaPicker/MediaAccessPermissionsViewController.h"
#include "Extensions/Localizable.h"
#include "Extensions/V282.h"
#include "Extensions/V341.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/media/CameraDevice.h"
#include "platform/media/MediaLibrary.h"
#include "platform/storage/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/DesktopHandOff.h"

#include <QUrl>

namespace ferrolin {

namespace {

/// Whether the program can read the source at all, whatever the member said.
bool sourceReadable(MediaSource source) {
    if (source == MediaSource::photoLibrary)
        return media::MediaLibrary::shared().canRead();
    const media::CameraFacts camera = media::CameraDevice::current();
    // With no device listed the camera counts as unreadable, so a machine without one gets the
    // refusal alert and not the card.
    return !camera.devices.isEmpty() && camera.readable;
}

} // namespace

QString MediaAccessPermissionsController::consentKey(MediaSource source) {
    // Changing either string orphans the consent stored under it, and the member would be asked
    // again.
    return source == MediaSource::photoLibrary ? QStringLiteral("MediaAccessConsent.photoLibrary")
                                               : QStringLiteral("MediaAccessConsent.camera");
}

MediaSourceAuthorizationStatus
MediaAccessPermissionsController::authorizationStatus(MediaSource source) {
    // Readability goes first: stored consent does not help a source that has since become
    // unreadable, and the member is not asked about one that could not be opened anyway.
    if (!sourceReadable(source))
        return MediaSourceAuthorizationStatus::denied;
    return storage::UserDefaults::standard().boolForKey(consentKey(source))
               ? MediaSourceAuthorizationStatus::authorized
               : MediaSourceAuthorizationStatus::notDetermined;
}

void MediaAccessPermissionsController::requestAccess(
    MediaSource source, std::function<void(MediaSourceAuthorizationStatus)> completion) {
    // Has to be stored before the status is read, or a readable source would still come back as
    // notDetermined. It stays stored when the status is denied, so the source counts as authorized
    // once it becomes readable.
    storage::UserDefaults::standard().setBool(consentKey(source), true);
    const MediaSourceAuthorizationStatus status = authorizationStatus(source);
    // The status is the one read above, not a new reading at the time the completion runs.
    foundation::DispatchQueue::main().async(
        [completion = std::move(completion), status] { completion(status); });
}

void MediaAccessPermissionsController::checkPermission(MediaSource source,
                                                       ui::ViewController* viewController,
                                                       std::function<void()> success,
                                                       const SessionCache* session) {
    switch (authorizationStatus(source)) {
    case MediaSourceAuthorizationStatus::denied:
        showAccessDeniedAlert(source, viewController);
        break;
    case MediaSourceAuthorizationStatus::notDetermined:
        // Without a screen to present on, the request ends here and the action never runs.
        if (viewController)
            MediaAccessPermissionsViewController::show(source, viewController, std::move(success),
                                                       session);
        break;
    case MediaSourceAuthorizationStatus::authorized:
        success();
        break;
    }
}

void MediaAccessPermissionsController::showAccessDeniedAlert(MediaSource source,
                                                             ui::ViewController* viewController) {
    if (!viewController)
        return;
    const QString title = source == MediaSource::photoLibrary
                              ? V341::permissionNotGrantedPhotosTitle()
                              : V341::permissionNotGrantedCameraTitle();
    auto alert = std::make_shared<ui::AlertController>(title, V282::permissionNotGranted(),
                                                       ui::AlertController::Style::Alert);
    alert->addAction(std::make_shared<ui::AlertAction>(
        V282::settingsTitle(), ui::AlertAction::Style::Default, [] { openAppSettings(); }));
    alert->addAction(std::make_shared<ui::AlertAction>(Localizable::genericAlertCancel(),
                                                       ui::AlertAction::Style::Cancel));
    viewController->present(alert, true);
}

void MediaAccessPermissionsController::openAppSettings() {
    // The first folder stands for the whole library; with no folders the alert's settings button
    // opens nothing.
    const QStringList folders = media::MediaLibrary::shared().folders();
    if (folders.isEmpty())
        return;
    ui::DesktopHandOff::open(QUrl::fromLocalFile(folders.front()));
}

} // namespace ferrolin
