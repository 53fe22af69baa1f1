/*
 * Runs a capture from viewfinder to delegate. shutterTapped gives orders to capture_, which
 * answers through viewfinderFrame, photoTaken, recordingFinished or captureFailed. A photo goes
 * straight to the delegate, while a movie passes through review, whose editor either hands it over
 * or leads to retake and a newly opened camera. recording_ and busy_ decide what a tap does, and
 * recordingPath_ and reviewedPath_ name the file to delete if the screen closes. Because answers
 * can come from inside the capture's own callbacks, review and captureFailed leave destroying it
 * to a later turn.
 */
#include "Controllers/MediaPicker/CameraCaptureViewController.h"

#include "Controllers/MediaPicker/VideoEditorController.h"
#include "Controllers/MediaPicker/ZRPhotoSelectionCell.h"
#include "Extensions/AppLog.h"
#include "Extensions/Localizable.h"
#include "Extensions/MediaUtilities.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/media/Camera.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

#include <QFile>
#include <QPainter>

namespace ferrolin {

namespace {

constexpr double shutterSide = 72;
constexpr double bottomBarHeight = 112;
// The trim view's buttons, in the camera's own words.
const char* const retakeTitle = "Retake";
const char* const useVideoTitle = "Use Video";

/// The shutter as the camera shows it: a white ring around a white disc for a photo, a red disc
/// for a recording to start, a red square for one to stop.
ui::Image shutterImage(bool video, bool recording) {
    return ui::Image::drawn(QSizeF(shutterSide, shutterSide), [video, recording](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 4));
        p.setBrush(Qt::NoBrush);
        // The inset of 2 keeps the 4-wide pen inside the picture; the disc below starts at 9,
        // leaving a gap of 5 to the ring.
        p.drawEllipse(QRectF(2, 2, shutterSide - 4, shutterSide - 4));
        p.setPen(Qt::NoPen);
        p.setBrush(video ? QColor(235, 60, 50) : QColor(Qt::white));
        if (recording)
            p.drawRoundedRect(QRectF(24, 24, shutterSide - 48, shutterSide - 48), 4, 4);
        else
            p.drawEllipse(QRectF(9, 9, shutterSide - 18, shutterSide - 18));
    });
}

} // namespace

CameraCaptureViewController::CameraCaptureViewController(media::MediaType mediaType)
    : mediaType_(mediaType) {
    // Four ticks a second keep the label close to the clock; the time itself comes from
    // recordingClock_, so a late tick adds no error.
    elapsedTimer_.setInterval(250);
    connect(&elapsedTimer_, &QTimer::timeout, this, &CameraCaptureViewController::updateElapsed);
}

CameraCaptureViewController::~CameraCaptureViewController() {
    closeCamera();
}

void CameraCaptureViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
    view()->setBackgroundColor(ui::Color::black());
}

void CameraCaptureViewController::viewDidLoad() {
    viewfinder_ = new ui::ImageView();
    viewfinder_->setContentMode(ui::ContentMode::ScaleAspectFit);
    shutterButton_ = new ui::Button();
    shutterButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { shutterTapped(); });
    cancelButton_ = new ui::Button();
    cancelButton_->setRespondsToEscape(true);
    cancelButton_->setTitle(Localizable::genericAlertCancel());
    cancelButton_->setTitleColor(ui::Color::whiteColor());
    cancelButton_->titleLabel()->setFont(ui::Font::system(17, ui::Font::Weight::Regular));
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { cancelTapped(); });
    elapsedLabel_ = new ui::Label();
    elapsedLabel_->setFont(ui::Font::system(17, ui::Font::Weight::Medium));
    elapsedLabel_->setTextColor(ui::Color::whiteColor());
    elapsedLabel_->setTextAlignment(ui::TextAlignment::Center);
    elapsedLabel_->setHidden(mediaType_ != media::MediaType::video);
    for (ui::View* part : std::initializer_list<ui::View*>{viewfinder_, shutterButton_,
                                                           cancelButton_, elapsedLabel_})
        view()->addSubview(part);
    updateShutter();
    updateElapsed();
    // Opened last, so the views that the capture's answers update already exist.
    openCamera();
}

void CameraCaptureViewController::openCamera() {
    hasPicture_ = false;
    // The new number tells the delayed release in review that its capture has been replaced.
    ++captureCount_;
    QString error;
    capture_ = media::Camera::makeCapture(*this, &error);
    if (!capture_) {
        captureFailed(error);
        return;
    }
    capture_->start();
}

void CameraCaptureViewController::viewDidLayoutSubviews() {
    const QRectF bounds = view()->bounds();
    // In a view 800 high the bar starts at 688, the viewfinder fills 48 to 688, and the shutter
    // sits at 708, centred in the bar.
    const double barTop = bounds.height() - bottomBarHeight;
    elapsedLabel_->setFrame(QRectF(0, 8, bounds.width(), 32));
    viewfinder_->setFrame(QRectF(0, 48, bounds.width(), barTop - 48));
    shutterButton_->setFrame(QRectF((bounds.width() - shutterSide) / 2,
                                    barTop + (bottomBarHeight - shutterSide) / 2, shutterSide,
                                    shutterSide));
    cancelButton_->setFrame(QRectF(8, barTop + (bottomBarHeight - 40) / 2, 90, 40));
}

void CameraCaptureViewController::updateShutter() {
    shutterButton_->setImage(shutterImage(mediaType_ == media::MediaType::video, recording_));
    shutterButton_->setEnabled(!busy_);
}

void CameraCaptureViewController::updateElapsed() {
    // The clock is read only while recording, as it has not been started before the first one;
    // otherwise the label shows zero.
    const double seconds = recording_ ? recordingClock_.elapsed() / 1000.0 : 0;
    elapsedLabel_->setText(ZRPhotoSelectionCell::formattedDuration(seconds));
}

void CameraCaptureViewController::shutterTapped() {
    // busy_ covers the wait between an order and its answer, so a second tap cannot ask for
    // another photo or stop the movie twice.
    if (!capture_ || busy_)
        return;
    if (mediaType_ == media::MediaType::image) {
        busy_ = true;
        capture_->takePhoto();
    } else if (!recording_) {
        recordingPath_ =
            MediaUtilities::newVideoCopyPath(MediaUtilities::Constants::recordedVideoPrefix,
                                             QLatin1Char('.') + capture_->movieExtension());
        recording_ = true;
        recordingClock_.start();
        elapsedTimer_.start();
        capture_->startRecording(recordingPath_);
    } else {
        // The movie is complete only once the camera says so.
        busy_ = true;
        // recording_ stays true until recordingFinished, so closing the screen during the wait
        // still deletes the unfinished file.
        elapsedTimer_.stop();
        capture_->stopRecording();
    }
    updateShutter();
    updateElapsed();
}

void CameraCaptureViewController::cancelTapped() {
    closeCamera();
    dismiss(true);
}

void CameraCaptureViewController::closeCamera() {
    // The capture goes first, so it no longer exists when the movie it wrote is removed. Clearing
    // recording_ and reviewedPath_ makes a second call harmless, which matters because the
    // destructor calls this again after Cancel.
    capture_.reset();
    elapsedTimer_.stop();
    if (recording_ && !recordingPath_.isEmpty())
        QFile::remove(recordingPath_);
    recording_ = false;
    if (!reviewedPath_.isEmpty())
        QFile::remove(std::exchange(reviewedPath_, QString()));
}

void CameraCaptureViewController::viewfinderFrame(const QImage& frame) {
    hasPicture_ = true;
    viewfinder_->setImage(ui::Image(frame));
}

void CameraCaptureViewController::photoTaken(const QImage& photo) {
    busy_ = false;
    updateShutter();
    if (const auto delegate = delegate_.lock())
        delegate->cameraDidTakePhoto(*this, ui::Image(photo));
}

void CameraCaptureViewController::recordingFinished(const QString& path) {
    recording_ = false;
    busy_ = false;
    // The path the camera reports replaces the one planned. From here review tracks the file in
    // reviewedPath_, since closeCamera ignores recordingPath_ once recording_ is false.
    recordingPath_ = path;
    updateShutter();
    updateElapsed();
    review(path);
}

void CameraCaptureViewController::review(const QString& path) {
    reviewedPath_ = path;
    // The camera is closed while its movie is trimmed. The capture reports from inside its own
    // callbacks: it goes on a later turn, unless a retake has opened another one by then.
    const int finished = captureCount_;
    // If this movie came from capture 1 and a retake raises captureCount_ to 2 before the timer
    // fires, the new capture is left alone.
    QTimer::singleShot(0, this, [this, finished] {
        if (captureCount_ == finished)
            capture_.reset();
    });
    auto editor = std::make_shared<VideoEditorController>(path);
    editor->setButtonTitles(QString::fromLatin1(retakeTitle), QString::fromLatin1(useVideoTitle));
    editor->setKeepsUntrimmedFile(true);
    editor->setDelegate(std::static_pointer_cast<CameraCaptureViewController>(shared_from_this()));
    present(editor, true);
}

void CameraCaptureViewController::videoEditorDidSaveEditedVideoToPath(VideoEditorController& editor,
                                                                      const QString& path) {
    // Handed over: the movie kept is the delegate's from here on, and a recording trimmed into
    // a copy of its own goes.
    const QString recording = std::exchange(reviewedPath_, QString());
    // When the whole movie was kept, both paths are the same, and removing it would take away the
    // delegate's file.
    if (path != recording)
        QFile::remove(recording);
    // The trim view is part of the camera: it goes first, so that the delegate closes the
    // camera whole.
    QPointer<CameraCaptureViewController> self = this;
    // With reviewedPath_ emptied, closeCamera no longer deletes this movie, so the completion has
    // to either hand it over or remove it.
    editor.dismiss(false, [self, path] {
        const auto delegate = self ? self->delegate_.lock() : nullptr;
        if (delegate)
            delegate->cameraDidRecordVideo(*self, path);
        else
            QFile::remove(path); // nobody is left to take it
    });
}

void CameraCaptureViewController::videoEditorDidFailWithError(VideoEditorController& editor,
                                                              const QString& error) {
    retake(editor, [error] { ZRStatusAlertController::shared().showFloatingAlert(error, 4.0); });
}

void CameraCaptureViewController::videoEditorDidCancel(VideoEditorController& editor) {
    retake(editor);
}

void CameraCaptureViewController::retake(VideoEditorController& editor,
                                         const std::function<void()>& closed) {
    if (!reviewedPath_.isEmpty())
        QFile::remove(std::exchange(reviewedPath_, QString()));
    editor.dismiss(true, closed);
    // After a failure the camera stays closed; viewDidAppear or captureFailed's delayed step takes
    // the screen away instead.
    if (!failed_)
        openCamera();
}

void CameraCaptureViewController::captureFailed(const QString& reason) {
    qCWarning(appLog) << "The camera failed:" << reason;
    // Each failure is logged, but only the first one closes the screen; failed_ is not reset.
    if (failed_)
        return;
    failed_ = true;
    // The capture reports from inside its own callbacks: it is closed on a later turn, and the
    // screen goes once it is fully shown.
    QTimer::singleShot(0, this, [this] {
        closeCamera();
        busy_ = false;
        // A screen still on its way in is left to viewDidAppear.
        if (isAppeared())
            leaveAfterFailure();
    });
}

void CameraCaptureViewController::viewDidAppear(bool) {
    // A capture still held here means the delayed close has yet to run, and that step will leave
    // by itself.
    if (failed_ && !capture_)
        leaveAfterFailure();
}

void CameraCaptureViewController::leaveAfterFailure() {
    // The completion captures nothing of the screen, so it can run after the screen is gone.
    dismiss(true, [] {
        ZRStatusAlertController::shared().showFloatingAlert(
            QStringLiteral("The camera could not be used"), 4.0);
    });
}

} // namespace ferrolin
