// The permission gate before the app opens the member's media library or a camera.
//
// On the desktop a source is refused when the program cannot read it (a Pictures or Videos
// folder it may not list, a camera device it may not open). The member's own answer is the
// app's to ask: until the member has allowed a source on the pre-permission card, the source
// is "never asked", and the card's button records the answer in the app's settings before the
// gate reads the folders or the device again.
#pragma once

#include "Controllers/MediaPicker/MediaSource.h"
#include "Controllers/MediaPicker/MediaSourceAuthorizationStatus.h"

#include <QString>

#include <functional>

namespace ui {
class ViewController;
}

namespace ferrolin {

class SessionCache;

class MediaAccessPermissionsController {
public:
    MediaAccessPermissionsController() = delete;

    /// The settings key under which the member's consent to `source` is kept.
    static QString consentKey(MediaSource source);

    /// Runs `success` at once when access is granted, presents the pre-permission card on
    /// `viewController` when the member was never asked (`success` runs once the card's
    /// request is granted), and shows the refusal alert when access is refused. `session`
    /// gives the card the app's name and colour; it may be null.
    static void checkPermission(MediaSource source, ui::ViewController* viewController,
                                std::function<void()> success,
                                const SessionCache* session = nullptr);
    /// The current status; asks nothing.
    static MediaSourceAuthorizationStatus authorizationStatus(MediaSource source);
    /// Records the member's consent and calls `completion` with the status that follows, on a
    /// later turn of the main queue.
    static void requestAccess(MediaSource source,
                              std::function<void(MediaSourceAuthorizationStatus)> completion);
    /// "Requires Access To ..." with the way to the settings and Cancel.
    static void showAccessDeniedAlert(MediaSource source, ui::ViewController* viewController);
    /// The desktop's counterpart of the app's settings page: the folder of the media library
    /// opened in the file manager, where its permissions are changed.
    static void openAppSettings();
};

} // namespace ferrolin
