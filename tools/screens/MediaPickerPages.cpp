#include "MediaPickerPages.h"

#include "SeededOrganisation.h"

#include "Controllers/MediaPicker/CameraCaptureViewController.h"
#include "Controllers/MediaPicker/ImageCropViewController.h"
#include "Controllers/MediaPicker/MediaAccessPermissionsViewController.h"
#include "Controllers/MediaPicker/SubmissionPhotosViewController.h"
#include "Controllers/MediaPicker/VideoEditorController.h"
#include "Controllers/MediaPicker/ZRPhotoSelectionCell.h"
#include "Lib/SessionCache.h"
#include "Modules/Submission/SubmissionMediaController.h"
#include "platform/media/Camera.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/GeneratedClip.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace mediapickerpages {
namespace {

using namespace ferrolin;

/// The sheet's library, written once: a few of the organisation's pictures a minute apart and
/// three short clips, named to the desktop through a user-dirs file.
void useLibrary() {
    // This machine has no camera: the stand-in shows what the picker offers with one.
    media::Camera::installStandIn();
    // The initialiser runs on the first call only, and later pages share its files. The folder is
    // held by a pointer that is never deleted, because the destructor of QTemporaryDir would
    // remove the files.
    static QTemporaryDir* folder = [] {
        auto* made = new QTemporaryDir();
        QDir root(made->path());
        root.mkpath(u"Pictures/Team"_qs);
        root.mkpath(u"Videos"_qs);
        root.mkpath(u"config"_qs);
        const char* pictures[] = {
            "harbour-walk-harbor.jpg", "ferry-service-sea.jpg",        "canteen-menu-garden.jpg",
            "charity-run-trail.jpg",   "cold-chain-warehouse.jpg",     "ev-charging-depot.jpg",
            "garden-club-garden.jpg",  "cycle-to-work-city.jpg",       "apprentices-factory.jpg",
            "book-club-office.jpg",    "first-green-depot-forest.jpg", "anniversary-harbour.jpg"};
        const QDateTime start(QDate(2026, 6, 1), QTime(9, 0), Qt::UTC);
        // Picks the folder as well as the time. Pictures 3, 7 and 11, counted from 0, go to
        // Pictures/Team, the others to Pictures; with every file opened, the times run from 9:00
        // to 9:11.
        int minute = 0;
        for (const char* name : pictures) {
            const QString file =
                root.filePath((minute % 4 == 3 ? u"Pictures/Team/"_qs : u"Pictures/"_qs) +
                              QString::fromLatin1(name));
            screens::SeededOrganisation::picture(screens::SeededOrganisation::baseUrl() +
                                                 u"/media/pictures/"_qs + QString::fromLatin1(name))
                .toQImage()
                .save(file);
            // Stamped after saving, since writing the file would set its time to now. QFile needs
            // the file open to change the time, and ReadWrite opens it without cutting its
            // contents.
            QFile stamped(file);
            if (stamped.open(QIODevice::ReadWrite))
                stamped.setFileTime(start.addSecs(60 * minute++),
                                    QFileDevice::FileModificationTime);
        }
        // Lengths in seconds, for clip-1 to clip-3. Their times are 10:00, 10:01 and 10:02, later
        // than those of all the pictures, so the order by date is fixed. trimEditor relies on
        // clip-2 lasting 12 seconds.
        const double lengths[] = {0.4, 12, 75};
        for (int index = 0; index < 3; ++index) {
            const QString clip = root.filePath(u"Videos/clip-%1.mp4"_qs.arg(index + 1));
            testsupport::generateClip(clip, lengths[index], 320, 240);
            QFile stamped(clip);
            if (stamped.open(QIODevice::ReadWrite))
                stamped.setFileTime(start.addSecs(3600 + 60 * index),
                                    QFileDevice::FileModificationTime);
        }
        // The paths are written in full, so the media folders are found inside the temporary
        // folder and not in the user's home.
        QFile dirs(root.filePath(u"config/user-dirs.dirs"_qs));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write(u"XDG_PICTURES_DIR=\"%1\"\nXDG_VIDEOS_DIR=\"%2\"\n"_qs
                           .arg(root.filePath(u"Pictures"_qs), root.filePath(u"Videos"_qs))
                           .toUtf8());
        return made;
    }();
    // Set on every call, outside the one-time part, and for the whole process. trimEditor also
    // reads it back to find the clips.
    qputenv("XDG_CONFIG_HOME", QDir(folder->path()).filePath(u"config"_qs).toUtf8());
}

/// Runs the loop until `done` holds or two seconds have passed, then lays the window out.
void settle(
    ui::Window& window, const std::function<bool()>& done = [] { return true; },
    int deadlineMs = 2000) {
    // The condition is tested after each round of ten turns, so even the default one, which holds
    // at once, lets pending events run first. Running out of time is not reported: the window is
    // laid out as it stands. Callers with slower work pass a longer deadline.
    QDeadlineTimer deadline(deadlineMs);
    do {
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
    } while (!done() && !deadline.hasExpired());
    window.layoutIfNeeded();
}

bool thumbnailsShown(SubmissionPhotosViewController* picker) {
    const auto cells = picker->collectionView()->visibleCells();
    // The test for no cells is needed because all_of holds for an empty range, which would end the
    // wait before the grid has loaded anything.
    return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](auto* cell) {
        return !qobject_cast<ZRPhotoSelectionCell*>(cell)->photoImageView()->image().isNull();
    });
}

SubmissionPhotosViewController* showPicker(ui::Window& window, media::MediaType type) {
    useLibrary();
    auto picker = std::make_shared<SubmissionPhotosViewController>();
    // The type is set before the picker goes into the window, so that its first load is already
    // for the right kind of media.
    picker->setMediaType(type);
    window.setRootViewController(std::make_shared<ui::NavigationController>(picker));
    settle(window, [&] { return thumbnailsShown(picker.get()); });
    // The navigation controller in the window keeps the picker alive; the plain pointer is valid
    // only as long as that stays the root.
    return picker.get();
}

ui::Image seeded(const char* name) {
    return screens::SeededOrganisation::picture(screens::SeededOrganisation::baseUrl() +
                                                u"/media/pictures/"_qs + QString::fromLatin1(name));
}

} // namespace

void photoSheet(ui::Window& window) {
    useLibrary();
    auto base = std::make_shared<ui::ViewController>();
    base->view()->setBackgroundColor(ui::Color::whiteColor());
    window.setRootViewController(std::make_shared<ui::NavigationController>(base));
    // The media controller lives as long as the sheet.
    static const auto media = std::make_shared<SubmissionMediaController>();
    media->selectImage(base.get(), [](auto&&...) {});
    // The picker is the first child of the presented sheet, and each step towards it may still be
    // null in early rounds. Waiting for isAppeared as well keeps the page from being shown while
    // the sheet is still coming up.
    settle(window, [&] {
        auto* sheet = base->presentedViewController();
        auto* picker = sheet && !sheet->childViewControllers().empty()
                           ? qobject_cast<SubmissionPhotosViewController*>(
                                 sheet->childViewControllers().front().get())
                           : nullptr;
        return picker && sheet->isAppeared() && thumbnailsShown(picker);
    });
}

void videoGrid(ui::Window& window) {
    SubmissionPhotosViewController* picker = showPicker(window, media::MediaType::video);
    // The second clip as the picked one shows it, framed (what a tap does before the clip is
    // worked on).
    if (auto* cell = qobject_cast<ZRPhotoSelectionCell*>(
            picker->collectionView()->cellForItem(ui::IndexPath{0, 1}))) {
        cell->setSelected(true);
        cell->updateSelection();
    }
    settle(window);
}

void cropView(ui::Window& window) {
    auto crop = std::make_shared<ImageCropViewController>(seeded("harbour-walk-harbor.jpg"));
    crop->setAspectRatioPreset(CropAspectRatioPreset::preset4x3);
    window.setRootViewController(crop);
    settle(window);
}

void trimEditor(ui::Window& window) {
    // Needed before the path is built, since it writes the clips and sets the variable that the
    // path starts from.
    useLibrary();
    const QString clip =
        QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + u"/../Videos/clip-2.mp4"_qs;
    // cleanPath folds the step up and down again: a path ending in config/../Videos/clip-2.mp4
    // becomes one ending in Videos/clip-2.mp4.
    auto editor = std::make_shared<VideoEditorController>(QDir::cleanPath(clip));
    window.setRootViewController(editor);
    settle(window, [&] { return editor->isLoaded(); });
    // Set only after the clip has loaded, when its length is known. The range from 2.5 to 9 keeps
    // 6.5 of the clip's 12 seconds, leaving a cut part visible at both ends.
    editor->rangeView()->setRange(2.5, 9);
    settle(window);
}

void permissionCard(ui::Window& window) {
    SessionCache& session = SessionCache::sharedInstance();
    // The program is set before the card is shown, because the card is handed this same session.
    session.setProgram(screens::SeededOrganisation::program(101));
    auto base = std::make_shared<ui::ViewController>();
    base->view()->setBackgroundColor(ui::Color::whiteColor());
    window.setRootViewController(std::make_shared<ui::NavigationController>(base));
    // Lets the base controller come up in the window first, as the card is presented from it.
    settle(window);
    MediaAccessPermissionsViewController::show(
        MediaSource::photoLibrary, base.get(), [] {}, &session);
    settle(window);
}

/// The capture screen for `type` on its own, once the camera shows its picture.
std::shared_ptr<CameraCaptureViewController> showCamera(ui::Window& window, media::MediaType type) {
    useLibrary();
    auto camera = std::make_shared<CameraCaptureViewController>(type);
    window.setRootViewController(camera);
    settle(window, [&] { return camera->hasPicture(); });
    return camera;
}

void cameraPhoto(ui::Window& window) {
    showCamera(window, media::MediaType::image);
}

void cameraRecording(ui::Window& window) {
    const auto camera = showCamera(window, media::MediaType::video);
    camera->shutterTapped();
    // Waits until the label has counted one second, so the page shows a recording under way. It is
    // not stopped here.
    settle(window, [&] { return camera->elapsedLabel()->text() == u"0:01"_qs; });
}

void cameraTrimView(ui::Window& window) {
    const auto camera = showCamera(window, media::MediaType::video);
    // Stopped at once: the camera's shortest movie, a second of pictures.
    camera->shutterTapped();
    // The second tap ends the recording that the first one began. The trim editor then comes up
    // over the camera, so the wait looks for it as the presented controller and goes on until it
    // has both appeared and loaded its clip.
    camera->shutterTapped();
    // The stand-in's encoder is a program of its own, which a loaded machine is slow to run.
    settle(
        window,
        [&] {
            auto* trim = qobject_cast<VideoEditorController*>(camera->presentedViewController());
            return trim && trim->isAppeared() && trim->isLoaded();
        },
        60000);
}

} // namespace mediapickerpages
