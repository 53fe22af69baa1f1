// A capture on the machine's default camera through Qt Multimedia: the viewfinder's pictures
// from a video sink, photos from an image capture, movies from a media recorder as H.264 in
// MPEG-4 at up to 1280 x 720.
#pragma once

#include "platform/media/CameraCapture.h"

#include <memory>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QMediaRecorder;
class QVideoSink;

namespace mediaengine {

class QtCameraCapture : public media::CameraCapture {
public:
    explicit QtCameraCapture(media::CameraCaptureClient& client);
    ~QtCameraCapture() override;

    void start() override;
    void takePhoto() override;
    void startRecording(const QString& path) override;
    void stopRecording() override;
    QString movieExtension() const override { return QStringLiteral("mp4"); }

private:
    media::CameraCaptureClient& client_;
    std::unique_ptr<QObject> owner_;
    QMediaCaptureSession* session_;
    QCamera* camera_;
    QImageCapture* imageCapture_;
    QMediaRecorder* recorder_;
    QVideoSink* sink_;
    QString recordingPath_;
    bool recording_ = false;
};

} // namespace mediaengine
