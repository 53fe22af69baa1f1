// The photo and video picker on a library the test writes (pictures and ffmpeg clips in
// temporary Pictures and Videos folders): one type, newest first, three columns, video
// lengths; a change to the folders shows in the open grid; a photo is cropped from its 1536
// still, a video trimmed and exported; the picked cell's frame outside it; the 300 MB limit; a
// newer tap ends the older run; Cancel; the permission gate and its card; the media step's sheet;
// the camera button only with a camera, a recorded movie of 300 MB refused, a recording cancelled
// or failed, or a movie its trim view failed to export or was closed over, leaving nothing.
#include "tests/shell/ShellEnvironment.h"

#include "Controllers/MediaPicker/CameraCaptureViewController.h"
#include "Controllers/MediaPicker/ImageCropViewController.h"
#include "Controllers/MediaPicker/MediaAccessPermissionsController.h"
#include "Controllers/MediaPicker/MediaAccessPermissionsViewController.h"
#include "Controllers/MediaPicker/SubmissionPhotosViewController.h"
#include "Controllers/MediaPicker/VideoEditorController.h"
#include "Controllers/MediaPicker/ZRPhotoSelectionCell.h"
#include "Lib/SessionCache.h"
#include "Modules/Submission/MediaParentViewController.h"
#include "Modules/Submission/SubmissionMediaController.h"
#include "Views/FloatingAlertView.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/FileLocations.h"
#include "platform/media/Camera.h"
#include "platform/media/CameraDevice.h"
#include "platform/media/VideoStills.h"
#include "platform/storage/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/TemporaryMediaLibrary.h"

#include <QDir>

using namespace ferrolin;
using namespace shelltest;
using testsupport::TemporaryMediaLibrary;

namespace {

// Stands in for a screen that opened the picker and keeps its reports in the order they came. A
// cancelled photo pick still adds an entry, one without an image, so tests count entries to tell a
// report of nothing from no report at all.
class RecordingPickerOwner : public SubmissionPhotosViewControllerDelegate {
public:
    // The optionals are stored just as they were handed over. An empty image beside a filled name
    // is what Cancel gives, and it must stay distinct from an entry that was never added.
    struct Photo {
        std::optional<ui::Image> image;
        std::optional<QString> name;
    };
    struct Video {
        std::optional<QUrl> url;
        std::optional<ui::Image> preview;
        std::optional<QString> name;
    };
    explicit RecordingPickerOwner(bool videos = true) : videos_(videos) {}
    void didSelectPhoto(const std::optional<ui::Image>& photo, const std::optional<QString>& name,
                        SubmissionPhotosViewController&) override {
        photos.push_back({photo, name});
    }
    // With false here, a cancelled video pick makes no report, so the owner's `videos` stays
    // empty.
    bool takesVideos() const override { return videos_; }
    void didSelectVideo(const std::optional<QUrl>& url, const std::optional<ui::Image>& preview,
                        const std::optional<QString>& name,
                        SubmissionPhotosViewController&) override {
        videos.push_back({url, preview, name});
    }
    std::vector<Photo> photos;
    std::vector<Video> videos;

private:
    bool videos_;
};

// A fixed time on one day, so a larger m is a newer file. m has to stay within 0 to 59, as QTime
// is invalid beyond that.
QDateTime minute(int m) {
    return QDateTime(QDate(2026, 6, 1), QTime(10, m), Qt::UTC);
}

// Shared ground for the picker tests. Each test fills the library first, then calls showPicker,
// acts on the picker directly and waits on what the window or the owner shows. Almost every result
// arrives through the event loop, so helpers poll and hand back null or false on a timeout; the
// caller has to assert on that before going on.
class MediaPickerScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        library = std::make_unique<TemporaryMediaLibrary>();
        // Access is granted before each test, so the picker and the gate start from "allowed". The
        // gate test takes the consent away again to reach the card.
        TemporaryMediaLibrary::allowAccess();
        showIdleWindow();
    }
    void TearDown() override {
        media::Camera::removeStandIn();
        ShellTest::TearDown();
    }

    /// A picker presented in a navigation controller, as the avatar owners show it, once its
    /// grid shows its cells.
    SubmissionPhotosViewController*
    showPicker(media::MediaType type,
               CropAspectRatioPreset preset = CropAspectRatioPreset::original) {
        picker = std::make_shared<SubmissionPhotosViewController>();
        picker->setMediaType(type);
        picker->setCropAspectRatio(preset);
        // The owner is read at this point, so a test that wants another one must replace `owner`
        // before calling showPicker.
        picker->setDelegate(owner);
        root()->present(std::make_shared<ui::NavigationController>(picker), false);
        // Layout is forced on each poll because cells exist only after it. An empty library passes
        // with zero cells, which the size limit test relies on. This is an EXPECT because a gtest
        // ASSERT cannot be used in a function that returns a value; a timeout is recorded and the
        // picker still returned.
        EXPECT_TRUE(waitFor([&] {
            picker->collectionView()->layoutIfNeeded();
            return picker->isAppeared() && int(picker->collectionView()->visibleCells().size()) ==
                                               std::min(picker->numberOfItems(nullptr, 0), 12);
        }));
        return picker.get();
    }
    // Looks the cell up afresh on each call, since a reload may put another view at the same
    // place. The result is null when no cell is there, so callers use it after showPicker has seen
    // the cells.
    ZRPhotoSelectionCell* cell(int item) const {
        return qobject_cast<ZRPhotoSelectionCell*>(
            picker->collectionView()->cellForItem(ui::IndexPath{0, item}));
    }
    // Searches again on each poll, as the top screen changes while others open and close. A screen
    // that is on top but has not finished appearing does not count. The pointer is borrowed: the
    // presenting side keeps the screen alive.
    template <typename Screen> Screen* waitForTop() {
        Screen* found = nullptr;
        const bool shown = waitFor([&] {
            found = dynamic_cast<Screen*>(ui::ViewController::topMostVisible(root()));
            return found && found->isAppeared();
        });
        return shown ? found : nullptr;
    }
    /// The stand-in camera opened from the video picker, once it shows its picture.
    CameraCaptureViewController* showMovieCamera() {
        // Comes before the picker is shown, so that a camera exists by the time the picker is
        // asked to open one.
        media::Camera::installStandIn();
        showPicker(media::MediaType::video);
        picker->showCamera();
        auto* camera = waitForTop<CameraCaptureViewController>();
        // The camera screen can be on top before its first picture arrives. Null covers both
        // failures: no screen, or a screen without a picture.
        return camera && waitFor([&] { return camera->hasPicture(); }) ? camera : nullptr;
    }
    // Looks at the root only, so it turns true when the whole stack above it is gone, including a
    // crop view, trim view or camera over the picker.
    bool pickerClosed() {
        return waitFor([&] { return !root()->presentedViewController(); });
    }

    std::unique_ptr<TemporaryMediaLibrary> library;
    std::shared_ptr<RecordingPickerOwner> owner = std::make_shared<RecordingPickerOwner>();
    std::shared_ptr<SubmissionPhotosViewController> picker;
};

TEST_F(MediaPickerScreenTest, TheGridShowsOneTypeNewestFirstInThreeColumnsWithLengths) {
    // The minutes are 1, 3, 5 and 0 in order of adding, so neither that order nor the file names
    // give the expected row: crane (5), depot (3), harbour (1), dock (0). One picture and one clip
    // lie in subfolders, which have to be searched too.
    const QString oldest = library->addPicture(u"harbour.png"_qs, {300, 200}, Qt::blue, minute(1));
    const QString middle =
        library->addPicture(u"Trips/depot.png"_qs, {300, 200}, Qt::green, minute(3));
    const QString newest = library->addPicture(u"crane.jpg"_qs, {300, 200}, Qt::red, minute(5));
    const QString fourth = library->addPicture(u"dock.png"_qs, {300, 200}, Qt::gray, minute(0));
    const QString blink = library->addClip(u"blink.mov"_qs, 0.4, minute(6));
    const QString launch = library->addClip(u"Launch/launch.mp4"_qs, 2.2, minute(4));
    ASSERT_FALSE(blink.isEmpty());

    showPicker(media::MediaType::image);
    ASSERT_EQ(picker->numberOfItems(nullptr, 0), 4) << "photos only";
    EXPECT_EQ(cell(0)->representedAssetIdentifier(), newest);
    EXPECT_EQ(cell(1)->representedAssetIdentifier(), middle);
    EXPECT_EQ(cell(2)->representedAssetIdentifier(), oldest);
    EXPECT_EQ(cell(3)->representedAssetIdentifier(), fourth);
    // Of the 375 points of width, 16 go to spacing, which leaves 359 / 3 = 119.67 for each cell.
    // The third cell ends 4 short of the right edge, as checked below.
    EXPECT_NEAR(picker->thumbnailSize().width(), (375 - 16) / 3.0, 1e-9);
    EXPECT_EQ(cell(0)->frame().top(), cell(2)->frame().top()) << "three in a row";
    EXPECT_LT(cell(0)->frame().left(), cell(1)->frame().left());
    EXPECT_LT(cell(1)->frame().left(), cell(2)->frame().left());
    EXPECT_GT(cell(3)->frame().top(), cell(0)->frame().top());
    EXPECT_NEAR(cell(2)->frame().right(), 375 - 4, 0.01);
    // The cell is there before its thumbnail, which is loaded separately.
    ASSERT_TRUE(waitFor([&] { return !cell(0)->photoImageView()->image().isNull(); }));
    EXPECT_TRUE(cell(0)->durationLabel()->isHidden()) << "a photo shows no length";
    // The first picker must be gone before the next one is presented from the same root.
    root()->dismiss(false);
    ASSERT_TRUE(pickerClosed());

    showPicker(media::MediaType::video);
    ASSERT_EQ(picker->numberOfItems(nullptr, 0), 2) << "videos only";
    EXPECT_EQ(cell(0)->representedAssetIdentifier(), blink);
    EXPECT_EQ(cell(1)->representedAssetIdentifier(), launch);
    // The lengths are read after the cells appear, and each label stays hidden until its own is
    // known.
    ASSERT_TRUE(waitFor([&] {
        return !cell(0)->durationLabel()->isHidden() && !cell(1)->durationLabel()->isHidden();
    }));
    // A clip of 0.4 seconds reads as one second, not 0:00, while 2.2 seconds reads 0:02. Rounding
    // up would explain the first but turn the second into 0:03, so one second is a minimum.
    EXPECT_EQ(cell(0)->durationLabel()->text(), u"0:01"_qs);
    EXPECT_EQ(cell(1)->durationLabel()->text(), u"0:02"_qs);
}

TEST_F(MediaPickerScreenTest, AChangeToTheFoldersShowsInTheOpenGrid) {
    library->addPicture(u"first.png"_qs, {80, 80}, Qt::blue, minute(1));
    showPicker(media::MediaType::image);
    ASSERT_EQ(picker->numberOfItems(nullptr, 0), 1);
    // Added with the grid already open, and in a subfolder that did not exist when it opened.
    // Being newer, it has to take the first place and push the other picture down.
    const QString added = library->addPicture(u"New/second.png"_qs, {80, 80}, Qt::red, minute(2));
    ASSERT_TRUE(waitFor([&] {
        // The new count alone does not create cells. Layout has to run before cell(0) can be the
        // new picture, and the null check covers polls in between.
        picker->collectionView()->layoutIfNeeded();
        return picker->numberOfItems(nullptr, 0) == 2 && cell(0) &&
               cell(0)->representedAssetIdentifier() == added;
    }));
}

TEST_F(MediaPickerScreenTest, APhotoIsCroppedFromItsStillAndReportedOnceThePickerHasClosed) {
    library->addPicture(u"harbour.jpg"_qs, {4000, 3000}, Qt::darkCyan, minute(1));
    showPicker(media::MediaType::image, CropAspectRatioPreset::square);
    picker->didSelectItem(ui::IndexPath{0, 0});
    // The cell is marked by the tap itself, before the crop view has opened.
    EXPECT_TRUE(cell(0)->isSelected());
    auto* crop = waitForTop<ImageCropViewController>();
    ASSERT_TRUE(crop);
    // 4000 x 3000 shrinks by 1536 / 4000 = 0.384, which gives 1536 x 1152 with the shape kept.
    EXPECT_EQ(crop->image().toQImage().size(), QSize(1536, 1152)) << "fitted to 1536 x 1536";
    EXPECT_EQ(crop->aspectRatioPreset(), CropAspectRatioPreset::square);
    EXPECT_FALSE(crop->aspectRatioLockEnabled());
    // The largest square in 1536 x 1152 has sides of 1152. Centred, it starts at (1536 - 1152) / 2
    // = 192 from the left.
    EXPECT_EQ(crop->cropRect(), QRect(192, 0, 1152, 1152));
    crop->doneTapped();
    ASSERT_TRUE(pickerClosed());
    // The report may come after the screens have gone, so closing alone is not enough to read
    // photos[0].
    ASSERT_TRUE(waitFor([&] { return owner->photos.size() == 1; }));
    ASSERT_TRUE(owner->photos[0].image);
    EXPECT_EQ(owner->photos[0].image->toQImage().size(), QSize(1152, 1152));
    EXPECT_EQ(owner->photos[0].name, u"harbour.jpg"_qs);
}

TEST_F(MediaPickerScreenTest, ANewerTapEndsTheOlderRun) {
    library->addPicture(u"red.png"_qs, {600, 400}, Qt::red, minute(2));
    library->addPicture(u"blue.png"_qs, {600, 400}, Qt::blue, minute(1));
    showPicker(media::MediaType::image);
    // Item 0 is red, the newer picture. The second tap follows with no wait, so the run for red
    // has not opened its crop view when the run for blue begins.
    picker->didSelectItem(ui::IndexPath{0, 0});
    picker->didSelectItem(ui::IndexPath{0, 1});
    EXPECT_FALSE(cell(0)->isSelected());
    auto* crop = waitForTop<ImageCropViewController>();
    ASSERT_TRUE(crop);
    // The picture is one flat colour in a lossless format, so a single pixel tells which run
    // reached the crop view.
    EXPECT_EQ(QColor(crop->image().toQImage().pixel(10, 10)), QColor(Qt::blue));
    EXPECT_EQ(picker->selectedMediaName(), u"blue.png"_qs);
}

TEST_F(MediaPickerScreenTest, ThePickedCellShowsItsFrameJustOutsideItUntilAnotherIsPicked) {
    library->addPicture(u"red.png"_qs, {600, 400}, Qt::red, minute(2));
    library->addPicture(u"blue.png"_qs, {600, 400}, Qt::blue, minute(1));
    showPicker(media::MediaType::image);
    const QColor frame = ZRPhotoSelectionCell::highlightColor.toQColor();
    // What the window shows 2 points left of, above and below a cell, at a phone's scale.
    const auto besideCell = [&](int item) {
        constexpr double scale = 2;
        const QImage shown = picker->view()->containingWindow()->snapshot(scale);
        // The cell's bounds are turned into window coordinates because the snapshot covers the
        // whole window, not the grid.
        const QRectF edge = cell(item)->convertRectTo(cell(item)->bounds(), nullptr);
        const auto at = [&](double x, double y) {
            // Points become pixels here: with a scale of 2, a spot 2 points outside the cell is 4
            // pixels from its edge.
            return QColor(shown.pixel((QPointF(x, y) * scale).toPoint()));
        };
        return std::vector<QColor>{at(edge.left() - 2, edge.center().y()),
                                   at(edge.center().x(), edge.top() - 2),
                                   at(edge.center().x(), edge.bottom() + 2)};
    };
    const std::vector<QColor> framed(3, frame), plain(3, QColor(Qt::white));
    ASSERT_EQ(besideCell(0), plain);

    picker->didSelectItem(ui::IndexPath{0, 0});
    // Read with no wait, so the frame has to be drawn as soon as the tap returns.
    EXPECT_EQ(besideCell(0), framed);
    picker->didSelectItem(ui::IndexPath{0, 1});
    EXPECT_EQ(besideCell(0), plain) << "the frame goes with the selection";
    EXPECT_EQ(besideCell(1), framed);
}

TEST_F(MediaPickerScreenTest, AVideoIsTrimmedExportedAndReportedWithItsFirstFrame) {
    library->addClip(u"launch.mp4"_qs, 3, minute(1));
    showPicker(media::MediaType::video);
    picker->didSelectItem(ui::IndexPath{0, 0});
    auto* editor = waitForTop<VideoEditorController>();
    ASSERT_TRUE(editor);
    // The trim view appears before its clip is loaded, and the range has no usable duration until
    // then.
    ASSERT_TRUE(waitFor([&] { return editor->isLoaded(); }));
    EXPECT_NEAR(editor->rangeView()->duration(), 3.0, 0.1);
    // The preview follows the handle that moves: the start's frame, then the end's.
    const QImage first = editor->previewView()->image().toQImage();
    const QString path = library->videos() + u"/launch.mp4"_qs;
    // Reads the expected frame straight from the file and waits until the preview equals it pixel
    // for pixel. The comparison holds only while the preview is read at the same size, 720, as the
    // still here.
    const auto shows = [&](double seconds) {
        const QImage expected = media::VideoStills::read(path, 720, seconds).frame;
        return waitFor([&] { return editor->previewView()->image().toQImage() == expected; });
    };
    // Only the start moves here, from 0 to 1, so the preview must go to second 1. The next call
    // keeps the start and moves the end from 3 to 2, so it must go to second 2.
    editor->rangeView()->setRange(1.0, 3.0);
    EXPECT_TRUE(shows(1.0));
    // Shows that the clip's frames differ. With identical frames the checks on `shows` would pass
    // without the preview moving.
    EXPECT_NE(editor->previewView()->image().toQImage(), first);
    editor->rangeView()->setRange(1.0, 2.0);
    EXPECT_TRUE(shows(2.0));
    EXPECT_EQ(editor->rangeLabel()->text(), u"0:01.0 \u2013 0:02.0"_qs);
    editor->saveTapped();
    ASSERT_TRUE(pickerClosed());
    ASSERT_TRUE(waitFor([&] { return owner->videos.size() == 1; }));
    const auto& video = owner->videos[0];
    ASSERT_TRUE(video.url && video.url->isLocalFile());
    // The kept part runs from 1.0 to 2.0, so one second is left. The margin allows for a cut that
    // falls on a frame and not on the exact time.
    EXPECT_NEAR(media::VideoStills::read(video.url->toLocalFile(), 0).duration, 1.0, 0.15);
    EXPECT_TRUE(video.preview);
    EXPECT_EQ(video.name, u"launch.mp4"_qs);
    // The reported movie has just been read and must stay for the owner. The pattern therefore
    // looks for the temporary export files alone.
    EXPECT_TRUE(QDir(foundation::FileLocations::temporary())
                    .entryList({u"exported-*"_qs}, QDir::Files)
                    .isEmpty())
        << "no run leaves a temporary file";
}

TEST_F(MediaPickerScreenTest, AnItemThatCannotBeLoadedClosesThePickerWithAToast) {
    const QString gone = library->addClip(u"gone.mp4"_qs, 1, minute(1));
    showPicker(media::MediaType::video);
    // Removed after the grid has listed it and tapped with no wait, so the cell is still there
    // while the file behind it is not.
    ASSERT_TRUE(QFile::remove(gone));
    picker->didSelectItem(ui::IndexPath{0, 0});
    ASSERT_TRUE(pickerClosed());
    ASSERT_TRUE(waitFor([&] {
        // The alert controller is shared by the whole program, so a toast object may exist without
        // being on screen. The superview tells whether it is shown.
        FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
        return toast && toast->superview() &&
               toast->messageLabel()->text().contains(u"PhotosError error 0"_qs);
    }));
    EXPECT_TRUE(owner->videos.empty()) << "a failure reports nothing";
}

TEST_F(MediaPickerScreenTest, AFileOf300MegabytesOrMoreIsRefused) {
    showPicker(media::MediaType::video);
    const QString path = library->videos() + u"/big.mp4"_qs;
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Resizing sets the length without writing 300 MB of data, which is enough because only the
    // size is checked. One byte under the limit is the largest file that passes.
    ASSERT_TRUE(big.resize(SubmissionPhotosViewController::Constants::maxFileSize - 1));
    big.close();
    EXPECT_TRUE(picker->checkFileSize(path));
    // No path means there is nothing to measure, and that counts as accepted.
    EXPECT_TRUE(picker->checkFileSize(std::nullopt));
    // The root presents the navigation controller, and that one presents nothing yet, so neither
    // accepted check raised an alert.
    EXPECT_FALSE(root()->presentedViewController()->presentedViewController());
    ASSERT_TRUE(QFile::resize(path, SubmissionPhotosViewController::Constants::maxFileSize));
    // The limit itself is refused. The check also puts up the alert, so a caller needs only the
    // returned false to stop.
    EXPECT_FALSE(picker->checkFileSize(path));
    auto* alert = waitForTop<ui::AlertController>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), u"Can't use a file with size more than 300 MB"_qs);
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), u"OK"_qs);
}

TEST_F(MediaPickerScreenTest, CancelReportsNoPictureWithTheDefaultName) {
    showPicker(media::MediaType::image);
    picker->didTapWithCancelButton();
    ASSERT_TRUE(pickerClosed());
    ASSERT_TRUE(waitFor([&] { return owner->photos.size() == 1; }));
    EXPECT_FALSE(owner->photos[0].image);
    EXPECT_EQ(owner->photos[0].name, u"New_Image"_qs);

    // Replaced before showPicker, which hands the current owner to the new picker.
    owner = std::make_shared<RecordingPickerOwner>(false);
    showPicker(media::MediaType::video);
    picker->didTapWithCancelButton();
    ASSERT_TRUE(pickerClosed());
    // There is no event to wait for when nothing should happen. The queued calls are run first, so
    // a late report would already be in `videos`.
    EXPECT_TRUE(testsupport::waitForQueuedCalls());
    EXPECT_TRUE(owner->videos.empty()) << "an owner without the video report hears nothing";
}

TEST_F(MediaPickerScreenTest, TheGateRunsAsksOrRefuses) {
    int runs = 0;
    const auto action = [&runs] { ++runs; };
    // With access granted the action runs inside the call, so the count is read without a wait.
    MediaAccessPermissionsController::checkPermission(MediaSource::photoLibrary, root(), action);
    EXPECT_EQ(runs, 1) << "allowed: at once";
    EXPECT_FALSE(root()->presentedViewController());

    // Dropping the stored consent puts the source back to "never asked", which is the state that
    // brings up the card.
    storage::UserDefaults::standard().removeObject(
        MediaAccessPermissionsController::consentKey(MediaSource::photoLibrary));
    MediaAccessPermissionsController::checkPermission(MediaSource::photoLibrary, root(), action,
                                                      &SessionCache::sharedInstance());
    auto* card = waitForTop<MediaAccessPermissionsViewController>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->titleLabel()->text(), u"Access Files"_qs);
    EXPECT_EQ(card->descriptionLabel()->text(),
              u"To upload photos or videos, ferrolin needs permission to access your files"_qs);
    EXPECT_EQ(card->allowButton()->title(), u"ALLOW ACCESS"_qs);
    EXPECT_FALSE(card->typeImageView()->image().isNull());
    // Closing is no answer: no consent is stored, so the next check has to show the card again.
    card->closeButtonTapped();
    ASSERT_TRUE(pickerClosed());
    EXPECT_EQ(runs, 1) << "closing the card runs nothing";

    MediaAccessPermissionsController::checkPermission(MediaSource::photoLibrary, root(), action);
    card = waitForTop<MediaAccessPermissionsViewController>();
    ASSERT_TRUE(card) << "still never asked";
    card->allowButtonTapped();
    // Two runs in all: one from the first check and one from Allow. Closing the card in between
    // added none.
    ASSERT_TRUE(waitFor([&] { return runs == 2; }));
    ASSERT_TRUE(pickerClosed());
    EXPECT_EQ(MediaAccessPermissionsController::authorizationStatus(MediaSource::photoLibrary),
              MediaSourceAuthorizationStatus::authorized);

    // A Pictures "folder" the program cannot list is a refusal.
    QDir(library->pictures()).removeRecursively();
    // A plain file takes the folder's place, so the path exists but has no entries to list. The
    // consent given above is still stored, which shows that the folder is checked as well as the
    // answer.
    QFile blocker(library->pictures());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MediaAccessPermissionsController::checkPermission(MediaSource::photoLibrary, root(), action);
    auto* alert = waitForTop<ui::AlertController>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), u"Requires Access To Photos"_qs);
    EXPECT_EQ(alert->message(),
              u"Permission Not Granted. You can grant the permission from settings."_qs);
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), u"Settings"_qs);
    EXPECT_EQ(alert->actions()[1]->title(), u"Cancel"_qs);
    EXPECT_EQ(runs, 2);

    // An empty device list gives denied and not "never asked", so nobody is asked about a camera
    // that is not there.
    media::CameraDevice::setOverride({});
    EXPECT_EQ(MediaAccessPermissionsController::authorizationStatus(MediaSource::camera),
              MediaSourceAuthorizationStatus::denied)
        << "no camera";
    // With a device present the camera is still undecided although photo access was allowed above:
    // each source has its own consent.
    media::CameraDevice::setOverride({{u"/dev/video0"_qs}, true});
    EXPECT_EQ(MediaAccessPermissionsController::authorizationStatus(MediaSource::camera),
              MediaSourceAuthorizationStatus::notDetermined);
}

TEST_F(MediaPickerScreenTest, TheMediaSheetReportsAClosedSheetAsCancelled) {
    library->addPicture(u"one.png"_qs, {80, 80}, Qt::blue, minute(1));
    auto media = std::make_shared<SubmissionMediaController>();
    std::vector<std::exception_ptr> errors;
    // Each call to the handler adds an entry, so the size check below also shows that closing the
    // sheet reports once and not twice.
    media->selectImage(root(), [&](const std::optional<ui::Image>& image,
                                   const std::optional<QString>& name, std::exception_ptr error) {
        EXPECT_FALSE(image);
        EXPECT_FALSE(name);
        errors.push_back(error);
    });
    auto* sheet = qobject_cast<MediaParentViewController*>(root()->presentedViewController());
    ASSERT_TRUE(sheet);
    // The sheet is presented at once, but its picker may not be there until later.
    ASSERT_TRUE(waitFor([&] { return sheet->isAppeared() && sheet->picker(); }));
    EXPECT_EQ(sheet->picker()->mediaType(), media::MediaType::image);
    EXPECT_GT(sheet->picker()->view()->frame().top(), 0) << "the panel leaves the screen above";
    sheet->viewSwiped();
    ASSERT_TRUE(pickerClosed());
    ASSERT_EQ(errors.size(), 1u);
    try {
        // An exception_ptr gives no access to its value, so it is thrown again and caught by type.
        // An error of another type would escape the catch and fail the test.
        std::rethrow_exception(errors[0]);
    } catch (SubmissionMediaError error) {
        EXPECT_EQ(error, SubmissionMediaError::selectionCancelled);
    }
}

} // namespace

namespace {

TEST_F(MediaPickerScreenTest, TheCameraButtonShowsOnlyWhereACameraExists) {
    for (const bool camera : {false, true}) {
        if (camera)
            media::Camera::installStandIn();
        else
            media::CameraDevice::setOverride({});
        showPicker(media::MediaType::image);
        picker->view()->layoutIfNeeded();
        EXPECT_EQ(picker->cameraButton()->isVisible(), camera);
        // The button takes a strip of 44 points above the grid. Without a camera the grid starts
        // at the very top and leaves no gap.
        EXPECT_EQ(picker->collectionView()->frame().top(), camera ? 44 : 0);
        root()->dismiss(false);
        ASSERT_TRUE(pickerClosed());
    }
}

TEST_F(MediaPickerScreenTest, ARecordedMovieOf300MegabytesIsRefusedAndItsFileGoes) {
    CameraCaptureViewController* camera = showMovieCamera();
    ASSERT_TRUE(camera);
    // A format the library does not take: it is not kept, yet still checked.
    const QString movie = foundation::FileLocations::temporary() + u"/capture-big.raw"_qs;
    QFile big(movie);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(SubmissionPhotosViewController::Constants::maxFileSize));
    big.close();
    // Reports the file as if the camera had recorded it, which reaches the size check without
    // recording 300 MB. The file is exactly at the limit, the smallest size refused.
    picker->cameraDidRecordVideo(*camera, movie);
    auto* alert = waitForTop<ui::AlertController>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), u"Can't use a file with size more than 300 MB"_qs);
    // The camera had been presented over the navigation controller. An alert presented by that
    // same controller means the camera has closed first.
    EXPECT_EQ(alert->presentingViewController(), root()->presentedViewController())
        << "over the picker's grid";
    EXPECT_FALSE(QFile::exists(movie));
    EXPECT_TRUE(owner->videos.empty());
    EXPECT_TRUE(QDir(library->videos()).isEmpty());
}

TEST_F(MediaPickerScreenTest, CancellingARecordingLeavesNothingAndTellsNobody) {
    CameraCaptureViewController* camera = showMovieCamera();
    ASSERT_TRUE(camera);
    camera->shutterTapped();
    ASSERT_TRUE(camera->isRecording());
    const QString movie = camera->recordingPath();
    // Waits for bytes on disk. Cancelling earlier could pass the check below just because the file
    // had not been created yet.
    ASSERT_TRUE(waitFor([&] { return QFileInfo(movie).size() > 0; })) << "under way";
    camera->cancelTapped();
    // Only the camera has to go: the picker's navigation controller must still be presented by the
    // root.
    ASSERT_TRUE(
        waitFor([&] { return !root()->presentedViewController()->presentedViewController(); }));
    EXPECT_FALSE(QFile::exists(movie));
    EXPECT_TRUE(owner->videos.empty());
    EXPECT_TRUE(QDir(library->videos()).isEmpty());
    EXPECT_TRUE(picker->isAppeared()) << "back on the grid";
}

TEST_F(MediaPickerScreenTest, AMovieTheTrimViewDoesNotHandBackGoes) {
    CameraCaptureViewController* camera = showMovieCamera();
    ASSERT_TRUE(camera);
    // Records a movie and waits for its trim view: the first tap starts the recording, the second
    // stops it. The camera has to be on top with a picture before each call, and null means that
    // the trim view did not load in time.
    const auto reviewed = [&]() -> VideoEditorController* {
        camera->shutterTapped();
        camera->shutterTapped();
        // The stand-in's encoder is a program of its own, slow to run on a loaded machine.
        VideoEditorController* trim = nullptr;
        const bool shown = testsupport::waitFor(
            [&] {
                trim = dynamic_cast<VideoEditorController*>(
                    ui::ViewController::topMostVisible(root()));
                return trim && trim->isAppeared() && trim->isLoaded();
            },
            60000);
        return shown ? trim : nullptr;
    };

    // The kept part cannot be exported: the movie goes, and the camera opens again with the
    // reason shown.
    VideoEditorController* trim = reviewed();
    ASSERT_TRUE(trim);
    const QString first = trim->videoPath();
    trim->rangeView()->setRange(0, 0.5);
    // Emptied only after the trim view has loaded it. Any earlier and the view would not have
    // opened, so the failure would not be one of exporting.
    QFile(first).resize(0);
    trim->saveTapped();
    ASSERT_TRUE(waitFor([&] {
        FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
        // All three matter for what follows: the toast gives the reason, the camera must be on top
        // again, and its picture must be back before `reviewed` taps the shutter a second time.
        return toast && toast->superview() &&
               ui::ViewController::topMostVisible(root()) == camera && camera->hasPicture();
    }));
    EXPECT_FALSE(QFile::exists(first));

    // The camera closed under its trim view: the movie goes with it.
    trim = reviewed();
    ASSERT_TRUE(trim);
    const QString second = trim->videoPath();
    // A path of its own for each recording, so the removal of the first file cannot be mistaken
    // for that of the second.
    EXPECT_NE(second, first);
    // Closes the picker, camera and trim view together from below, with no button of the trim view
    // tapped.
    root()->dismiss(false);
    ASSERT_TRUE(pickerClosed());
    ASSERT_TRUE(waitFor([&] { return !QFile::exists(second); }));
    EXPECT_TRUE(owner->videos.empty());
    EXPECT_TRUE(QDir(library->videos()).isEmpty());
}

TEST_F(MediaPickerScreenTest, ARecordingThatCannotStartClosesTheCameraWithAToast) {
    CameraCaptureViewController* camera = showMovieCamera();
    ASSERT_TRUE(camera);
    // The stand-in's recorder is the ffmpeg tool: with no program to be found it cannot start.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray());
    camera->shutterTapped();
    // Put back before anything is waited for or asserted. A failing ASSERT would leave the test
    // early with an empty PATH, and later tests could not find ffmpeg for their clips. It also
    // means the recorder must be looked up inside the tap.
    qputenv("PATH", path);
    const QString movie = camera->recordingPath();
    ASSERT_TRUE(waitFor([&] {
        FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
        return toast && toast->superview() &&
               toast->messageLabel()->text() == u"The camera could not be used"_qs;
    }));
    ASSERT_TRUE(
        waitFor([&] { return !root()->presentedViewController()->presentedViewController(); }));
    // The toast and the closing camera leave the picker itself open, so the user can still choose
    // from the library.
    EXPECT_TRUE(picker->isAppeared()) << "back on the grid";
    EXPECT_FALSE(QFile::exists(movie));
    EXPECT_TRUE(owner->videos.empty());
}

} // namespace
