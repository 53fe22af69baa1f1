// A camera's capture session behind an interface: the desktop's cameras are reached through Qt
// Multimedia, which lives in the media plugin (platform/mediaengine) and is loaded when the
// first capture starts, so a start that opens no camera maps none of it. Only Qt's own types
// cross this boundary.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

namespace media {

/// What a capture tells the screen it serves; every call comes on the main thread.
class CameraCaptureClient {
public:
    virtual ~CameraCaptureClient() = default;
    /// The picture the camera sees now, for the viewfinder.
    virtual void viewfinderFrame(const QImage& frame) = 0;
    virtual void photoTaken(const QImage& photo) = 0;
    /// The recording has ended and its movie is complete at `path`.
    virtual void recordingFinished(const QString& path) = 0;
    /// The camera could not be opened, or a photo or recording failed; in the backend's words.
    virtual void captureFailed(const QString& reason) = 0;
};

/// One session on the camera, from `start` until it is destroyed; destroying it while it
/// records abandons the recording.
class CameraCapture {
public:
    virtual ~CameraCapture() = default;
    virtual void start() = 0;
    virtual void takePhoto() = 0;
    /// Records a movie of at most 1280 x 720 to `path`, which ends in `movieExtension()`.
    virtual void startRecording(const QString& path) = 0;
    virtual void stopRecording() = 0;
    /// The extension of the movies it writes, without the dot.
    virtual QString movieExtension() const = 0;
};

/// Makes captures on the machine's default camera; the media plugin's root object is one.
class CameraCaptureFactory {
public:
    static constexpr const char* pluginName = "ferrolin_mediaengine";

    virtual ~CameraCaptureFactory() = default;
    /// A capture telling `client` (which outlives it).
    virtual std::unique_ptr<CameraCapture> makeCapture(CameraCaptureClient& client) = 0;
};

} // namespace media

#define FerrolinCameraCaptureFactory_iid "ferrolin.media.CameraCaptureFactory/1"
Q_DECLARE_INTERFACE(media::CameraCaptureFactory, FerrolinCameraCaptureFactory_iid)
