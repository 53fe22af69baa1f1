// The picker's camera as members reach it in the running app, with the stand-in camera (this
// machine has none): from the submit tab's photo button through the composer's media step to
// the picker, past the camera's permission card, a photo taken, cropped and shown in the
// composer; from the video button, a movie recorded, stopped and trimmed in the camera's trim
// view (by the pointer or by the keys) that reaches the composer, or retaken there. Both captures
// are kept in the library; a discarded post's recording goes.
#include "tests/journeys/JourneyTest.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/Tap.h"
#include "tests/support/TemporaryMediaLibrary.h"

#include "Controllers/MediaPicker/CameraCaptureViewController.h"
#include "Controllers/MediaPicker/ImageCropViewController.h"
#include "Controllers/MediaPicker/MediaAccessPermissionsController.h"
#include "Controllers/MediaPicker/MediaAccessPermissionsViewController.h"
#include "Controllers/MediaPicker/SubmissionPhotosViewController.h"
#include "Controllers/MediaPicker/VideoEditorController.h"
#include "Modules/Submission/Landing/SubmissionLandingViewController.h"
#include "Modules/Submission/MediaParentViewController.h"
#include "Modules/Submission/SubmissionViewController.h"
#include "platform/media/Camera.h"
#include "platform/media/VideoStills.h"
#include "platform/storage/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace ferrolin;
using namespace journeys;
using testsupport::TemporaryMediaLibrary;

namespace {

class CameraJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        media::Camera::installStandIn();
        library.addPicture(u"quay.png"_qs, {1200, 900}, QColor(20, 90, 160),
                           QDateTime::currentDateTimeUtc().addSecs(-60));
        startSignedIn();
        TemporaryMediaLibrary::allowAccess();
        // The member has never been asked for the camera.
        storage::UserDefaults::standard().removeObject(
            MediaAccessPermissionsController::consentKey(MediaSource::camera));
    }
    void TearDown() override {
        JourneyTest::TearDown();
        media::Camera::removeStandIn();
    }

    /// Taps the submit tab's add button that `button` picks, once the tabs are all built.
    void tapAddButton(ui::Button* (SubmissionLandingViewController::*button)() const) {
        ASSERT_TRUE(waitFor([&] {
            const std::optional<QList<Tab>>& tabs = tabBar()->enabledTabs();
            return tabs && tabs->contains(Tab::submit) && tabs->contains(Tab::profile) &&
                   tabBar()->viewControllers().size() == size_t(tabs->size());
        }));
        ASSERT_TRUE(router()->navigate(ApplicationRouterDestination::submit));
        auto* landing = waitForTopScreen<SubmissionLandingViewController>();
        ASSERT_TRUE(landing && waitFor([&] { return landing->isAppeared(); }));
        window()->layoutIfNeeded();
        tapScrolledInto(*landing->scrollView(), *(landing->*button)());
    }
    /// The picker of the media step, once it shows with its camera button.
    SubmissionPhotosViewController* waitForPicker() {
        SubmissionPhotosViewController* picker = nullptr;
        const bool shown = waitFor([&] {
            auto* sheet =
                dynamic_cast<MediaParentViewController*>(router()->topMostVisibleViewController());
            picker = sheet && sheet->isAppeared() ? sheet->picker() : nullptr;
            return picker && picker->isAppeared();
        });
        return shown ? picker : nullptr;
    }
    void openCamera(SubmissionPhotosViewController& picker) {
        window()->layoutIfNeeded();
        ASSERT_TRUE(picker.cameraButton()->isVisible()) << "the stand-in is a camera";
        testsupport::tap(*window(), *picker.cameraButton());
    }
    /// The capture screen once the camera shows its picture.
    CameraCaptureViewController* waitForCamera() {
        auto* camera = waitForTopScreen<CameraCaptureViewController>();
        if (!camera || !waitFor([&] { return camera->isAppeared() && camera->hasPicture(); }))
            return nullptr;
        window()->layoutIfNeeded();
        return camera;
    }
    /// Opens the camera from the submit tab's video button, access already given.
    void openMovieCamera() {
        storage::UserDefaults::standard().setBool(
            MediaAccessPermissionsController::consentKey(MediaSource::camera), true);
        tapAddButton(&SubmissionLandingViewController::videoButton);
        SubmissionPhotosViewController* picker = waitForPicker();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->mediaType(), media::MediaType::video);
        openCamera(*picker);
    }
    /// Records the camera's shortest movie: the shutter tapped twice at once.
    void recordShortest(CameraCaptureViewController& camera) {
        testsupport::tap(*window(), *camera.shutterButton());
        ASSERT_TRUE(camera.isRecording());
        // Stopped at once, it holds the camera's shortest movie: every picture taken until the
        // stop is encoded before the movie is complete, so a recording left running while the
        // machine is slow would take longer still to end.
        testsupport::tap(*window(), *camera.shutterButton());
    }
    /// The camera's trim view once it shows the movie, after the stand-in's encoder has ended.
    VideoEditorController* waitForTrimView(CameraCaptureViewController& camera) {
        // The stand-in's encoder is a program of its own, which a loaded machine takes seconds
        // to start and run.
        const int encoderTimeoutMs = 60000;
        if (!testsupport::waitFor([&] { return !camera.isRecording(); }, encoderTimeoutMs))
            return nullptr;
        auto* editor = waitForTopScreen<VideoEditorController>();
        if (!editor || !waitFor([&] { return editor->isAppeared() && editor->isLoaded(); }))
            return nullptr;
        window()->layoutIfNeeded();
        return editor;
    }
    /// The composer once the trim view's movie reached it (an export takes long on a loaded
    /// machine); none otherwise.
    SubmissionViewController* composerWithMovie() {
        auto* composer = waitForTopScreen<SubmissionViewController>();
        const int exportTimeoutMs = 60000;
        if (!composer ||
            !testsupport::waitFor([&] { return composer->model() && composer->model()->videoPath; },
                                  exportTimeoutMs))
            return nullptr;
        return composer;
    }
    /// The length of the movie at `path`, in seconds.
    static double duration(const QString& path) {
        return media::VideoStills::read(path, 0).duration;
    }
    static QStringList kept(const QString& folder) { return QDir(folder).entryList(QDir::Files); }

    TemporaryMediaLibrary library;
};

TEST_F(CameraJourneyTest, APhotoTakenAfterTheCardIsCroppedIntoTheComposerAndKept) {
    tapAddButton(&SubmissionLandingViewController::imageButton);
    SubmissionPhotosViewController* picker = waitForPicker();
    ASSERT_TRUE(picker);
    const qsizetype taps =
        testsupport::queuedAnalyticsEvents(u"Submit:AddPhoto:SelectCamera:tap"_qs).size();
    openCamera(*picker);
    auto* card = waitForTopScreen<MediaAccessPermissionsViewController>();
    ASSERT_TRUE(card && waitFor([&] { return card->isAppeared(); }));
    window()->layoutIfNeeded();
    testsupport::tap(*window(), *card->allowButton());

    CameraCaptureViewController* camera = waitForCamera();
    ASSERT_TRUE(camera) << "allowing opens the camera at once";
    EXPECT_EQ(camera->mediaType(), media::MediaType::image);
    testsupport::tap(*window(), *camera->shutterButton());

    auto* crop = waitForTopScreen<ImageCropViewController>();
    ASSERT_TRUE(crop && waitFor([&] { return crop->isAppeared(); }));
    EXPECT_EQ(crop->image().toQImage().size(), QSize(1280, 720)) << "the photo as taken";
    window()->layoutIfNeeded();
    testsupport::tap(*window(), *crop->doneButton());

    auto* composer = waitForTopScreen<SubmissionViewController>();
    ASSERT_TRUE(composer);
    ASSERT_TRUE(waitFor([&] { return composer->model() && composer->model()->contentImage; }));
    EXPECT_EQ(composer->model()->contentImage->toQImage().size(), QSize(1280, 720));
    ASSERT_TRUE(waitFor([&] { return kept(library.pictures()).size() == 2; }))
        << "the new photo is kept in Pictures beside the library's";
    EXPECT_TRUE(kept(library.pictures()).filter(u".jpg"_qs).size() == 1);
    EXPECT_TRUE(waitFor([&] {
        return testsupport::queuedAnalyticsEvents(u"Submit:AddPhoto:SelectCamera:tap"_qs).size() >
               taps;
    }));
}

TEST_F(CameraJourneyTest, ARecordedMovieTrimmedInTheCameraReachesTheComposerAndIsKept) {
    ASSERT_NO_FATAL_FAILURE(openMovieCamera());
    CameraCaptureViewController* camera = waitForCamera();
    ASSERT_TRUE(camera) << "access already given: no card";
    ASSERT_NO_FATAL_FAILURE(recordShortest(*camera));
    const QString recording = camera->recordingPath();

    VideoEditorController* trim = waitForTrimView(*camera);
    ASSERT_TRUE(trim) << "the camera shows its own trim view before it hands the movie back";
    EXPECT_EQ(trim->videoPath(), recording);
    EXPECT_EQ(trim->saveButton()->title(), u"Use Video"_qs);
    EXPECT_EQ(trim->cancelButton()->title(), u"Retake"_qs);
    const double recorded = trim->rangeView()->duration();
    ASSERT_GT(recorded, 0.5);
    // The end handle dragged to the middle of the bar keeps the first half.
    const ui::View& bar = *trim->rangeView();
    const QPointF end = bar.convertTo(QPointF(bar.bounds().width() - 10, 28), nullptr);
    const QPointF middle = bar.convertTo(QPointF(bar.bounds().width() / 2, 28), nullptr);
    testsupport::drag(*window(), end, middle);
    ASSERT_LT(trim->rangeView()->endTime(), recorded * 0.75);
    // "Use Video" by the keys.
    ASSERT_TRUE(pressUntil([&] { return focusedView() == trim->saveButton(); }));
    pressKey(Qt::Key_Return);

    // The kept part is exported before the movie is handed back.
    SubmissionViewController* composer = composerWithMovie();
    ASSERT_TRUE(composer);
    const QString movie = composer->model()->videoPath->toLocalFile();
    EXPECT_NE(movie, recording);
    EXPECT_LT(duration(movie), recorded - 0.2) << "shorter than the recording";
    EXPECT_GT(duration(movie), 0);
    EXPECT_TRUE(QFileInfo(movie).fileName().endsWith(u".mp4"_qs));
    EXPECT_FALSE(QFileInfo::exists(recording)) << "the recording went with its trimmed copy";
    EXPECT_TRUE(composer->model()->contentImage) << "the movie's first frame";
    ASSERT_TRUE(waitFor([&] { return kept(library.videos()).size() == 1; }));
    EXPECT_TRUE(kept(library.videos()).front().endsWith(u".mp4"_qs));
    EXPECT_LT(duration(library.videos() + QLatin1Char('/') + kept(library.videos()).front()),
              recorded - 0.2)
        << "the library keeps the trimmed movie";

    // The post discarded, the movie goes with it (the library keeps its own copy).
    ASSERT_TRUE(waitFor([&] { return !selectedStack()->isTransitioning(); }));
    window()->layoutIfNeeded();
    ui::Button* back = nullptr;
    for (ui::Button* button :
         composer->navigationController()->navigationBar()->findChildren<ui::Button*>())
        if (button->isVisible() && (!back || button->convertTo(QPointF(), nullptr).x() <
                                                 back->convertTo(QPointF(), nullptr).x()))
            back = button;
    ASSERT_TRUE(back);
    testsupport::tap(*window(), *back);
    auto* question = waitForTopScreen<ui::AlertController>();
    ASSERT_TRUE(question);
    testsupport::tap(*window(), *question->buttonFor(question->actions()[1].get()));
    ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(movie); })) << "discarded";
    EXPECT_EQ(kept(library.videos()).size(), 1u);
}

TEST_F(CameraJourneyTest, TheTrimViewTrimsByTheKeys) {
    ASSERT_NO_FATAL_FAILURE(openMovieCamera());
    CameraCaptureViewController* camera = waitForCamera();
    ASSERT_TRUE(camera);
    ASSERT_NO_FATAL_FAILURE(recordShortest(*camera));
    const QString recording = camera->recordingPath();
    VideoEditorController* trim = waitForTrimView(*camera);
    ASSERT_TRUE(trim);
    const TrimRangeView& bar = *trim->rangeView();
    const double recorded = bar.duration();
    ASSERT_GT(recorded, 0.5);

    // Tab reaches the end handle after the buttons; Left moves it back a tenth a press.
    ASSERT_TRUE(pressUntil([&] { return focusedView() == bar.endHandle(); }));
    EXPECT_TRUE(focusRingWhollyInSight());
    for (int press = 0; press < 3; ++press)
        pressKey(Qt::Key_Left);
    EXPECT_NEAR(bar.endTime(), recorded - 0.3, 1e-6);
    EXPECT_EQ(focusedView(), bar.endHandle());
    EXPECT_TRUE(focusRingWhollyInSight()) << "the ring follows the handle";
    // Back to the start handle, which Right moves on, as far as the end handle at most.
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusedView(), bar.startHandle());
    pressKey(Qt::Key_Right);
    EXPECT_NEAR(bar.startTime(), 0.1, 1e-6);
    EXPECT_EQ(trim->rangeLabel()->text().left(6), u"0:00.1"_qs) << "the shown range follows";
    const double end = bar.endTime();
    for (int press = 0; press < 12; ++press)
        pressKey(Qt::Key_Right);
    EXPECT_NEAR(bar.startTime(), std::min(1.3, end - TrimRangeView::minimumLength), 1e-6);
    EXPECT_EQ(bar.endTime(), end) << "the start handle never pushes the end one";
    for (int press = 0; press < 13; ++press)
        pressKey(Qt::Key_Left);
    EXPECT_EQ(bar.startTime(), 0);
    pressKey(Qt::Key_Right);

    // "Use Video" by the keys hands back the part kept.
    ASSERT_TRUE(pressUntil([&] { return focusedView() == trim->saveButton(); }));
    pressKey(Qt::Key_Return);
    SubmissionViewController* composer = composerWithMovie();
    ASSERT_TRUE(composer);
    const QString movie = composer->model()->videoPath->toLocalFile();
    EXPECT_NE(movie, recording);
    EXPECT_LT(duration(movie), recorded - 0.2) << "shorter than the recording";
}

TEST_F(CameraJourneyTest, RetakeInTheTrimViewRecordsAgain) {
    ASSERT_NO_FATAL_FAILURE(openMovieCamera());
    CameraCaptureViewController* camera = waitForCamera();
    ASSERT_TRUE(camera) << "access already given: no card";
    ASSERT_NO_FATAL_FAILURE(recordShortest(*camera));
    const QString first = camera->recordingPath();
    VideoEditorController* trim = waitForTrimView(*camera);
    ASSERT_TRUE(trim);

    // "Retake" by the keys: the movie goes and the camera shows its picture again.
    ASSERT_TRUE(pressUntil([&] { return focusedView() == trim->cancelButton(); }));
    EXPECT_TRUE(focusRingWhollyInSight());
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] {
        return router()->topMostVisibleViewController() == camera && camera->isAppeared() &&
               camera->hasPicture();
    }));
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(kept(library.videos()).isEmpty());

    window()->layoutIfNeeded();
    ASSERT_NO_FATAL_FAILURE(recordShortest(*camera));
    const QString second = camera->recordingPath();
    EXPECT_NE(second, first);
    trim = waitForTrimView(*camera);
    ASSERT_TRUE(trim) << "the new movie shows in the trim view";
    EXPECT_EQ(trim->videoPath(), second);
    // Kept whole, the movie goes back as it was recorded.
    testsupport::tap(*window(), *trim->saveButton());
    auto* composer = waitForTopScreen<SubmissionViewController>();
    ASSERT_TRUE(composer);
    ASSERT_TRUE(waitFor([&] { return composer->model() && composer->model()->videoPath; }));
    EXPECT_EQ(composer->model()->videoPath->toLocalFile(), second);
    EXPECT_GT(QFileInfo(second).size(), 0);
    ASSERT_TRUE(waitFor([&] { return kept(library.videos()).size() == 1; }));
}

} // namespace
