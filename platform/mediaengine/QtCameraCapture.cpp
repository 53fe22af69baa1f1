/*
 * Wires a camera, an image capture, a recorder and a video sink into one capture session and turns
 * their signals into calls on the client. Requests such as a photo or a recording return without a
 * result; the outcome arrives later through those signals. The recording flag ties the two sides
 * together: it is set when a movie starts and cleared by whichever comes first, an error or the
 * recorder's stop.
 */
#include "platform/mediaengine/QtCameraCapture.h"

#include <QCamera>
#include <QFile>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace mediaengine {

namespace {

/// The FFmpeg backend unless the environment names another, as for playback: Qt reads the
/// choice when the first media object is made.
void chooseBackend() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

} // namespace

// The comma expression sets the backend variable before any media object exists; owner_ is
// declared ahead of the Qt pointers, so it is initialised before they are and can be their parent.
QtCameraCapture::QtCameraCapture(media::CameraCaptureClient& client)
    : client_(client), owner_((chooseBackend(), std::make_unique<QObject>())),
      session_(new QMediaCaptureSession(owner_.get())),
      camera_(new QCamera(QMediaDevices::defaultVideoInput(), owner_.get())),
      imageCapture_(new QImageCapture(owner_.get())), recorder_(new QMediaRecorder(owner_.get())),
      sink_(new QVideoSink(owner_.get())) {
    session_->setCamera(camera_);
    session_->setImageCapture(imageCapture_);
    session_->setRecorder(recorder_);
    session_->setVideoSink(sink_);
    QMediaFormat format(QMediaFormat::MPEG4);
    format.setVideoCodec(QMediaFormat::VideoCodec::H264);
    recorder_->setMediaFormat(format);
    recorder_->setVideoResolution(1280, 720);
    recorder_->setQuality(QMediaRecorder::HighQuality);

    QObject* owner = owner_.get();
    QObject::connect(sink_, &QVideoSink::videoFrameChanged, owner,
                     [this](const QVideoFrame& frame) {
                         const QImage image = frame.toImage();
                         if (!image.isNull())
                             client_.viewfinderFrame(image);
                     });
    QObject::connect(imageCapture_, &QImageCapture::imageCaptured, owner,
                     [this](int, const QImage& image) { client_.photoTaken(image); });
    QObject::connect(imageCapture_, &QImageCapture::errorOccurred, owner,
                     [this](int, QImageCapture::Error, const QString& reason) {
                         client_.captureFailed(reason);
                     });
    QObject::connect(
        camera_, &QCamera::errorOccurred, owner,
        [this](QCamera::Error, const QString& reason) { client_.captureFailed(reason); });
    QObject::connect(recorder_, &QMediaRecorder::errorOccurred, owner,
                     [this](QMediaRecorder::Error, const QString& reason) {
                         // Cleared before the client hears of the failure, so the stop that may
                         // follow an error is not also reported as a finished movie.
                         recording_ = false;
                         client_.captureFailed(reason);
                     });
    QObject::connect(recorder_, &QMediaRecorder::recorderStateChanged, owner,
                     [this](QMediaRecorder::RecorderState state) {
                         if (state != QMediaRecorder::StoppedState || !recording_)
                             return;
                         recording_ = false;
                         // The recorder may write to another location than the one requested, so
                         // its own answer is preferred; the requested path serves when that answer
                         // is no local file.
                         const QUrl written = recorder_->actualLocation();
                         client_.recordingFinished(written.isLocalFile() ? written.toLocalFile()
                                                                         : recordingPath_);
                     });
}

QtCameraCapture::~QtCameraCapture() {
    // Disconnected first, so that the stop below cannot report a finished movie to a client that
    // may be going away too. A movie still being recorded is discarded with its file.
    QObject::disconnect(recorder_, nullptr, owner_.get(), nullptr);
    if (recording_) {
        recorder_->stop();
        QFile::remove(recordingPath_);
    }
}

void QtCameraCapture::start() {
    camera_->start();
}

void QtCameraCapture::takePhoto() {
    if (imageCapture_->isReadyForCapture())
        imageCapture_->capture();
    else
        client_.captureFailed(QStringLiteral("The camera is not ready"));
}

void QtCameraCapture::startRecording(const QString& path) {
    recordingPath_ = path;
    // Set before record(), so an error raised during that call finds the flag set and clears it.
    recording_ = true;
    recorder_->setOutputLocation(QUrl::fromLocalFile(path));
    recorder_->record();
}

void QtCameraCapture::stopRecording() {
    recorder_->stop();
}

} // namespace mediaengine
