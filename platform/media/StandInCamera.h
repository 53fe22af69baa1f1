// The stand-in camera, for a machine without one (tests, the contact sheet): its pictures are
// drawn here, ten a second, and a recording pipes them to the ffmpeg tool, which writes a short
// H.264 MPEG-4 movie. A recording holds at least a second of pictures. What the viewfinder and a
// photo show follows the frame clock, so that a held clock holds the scene still.
#pragma once

#include "platform/media/CameraCapture.h"

#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace media {

class StandInCamera : public QObject, public CameraCapture {
    Q_OBJECT
public:
    static constexpr int framesPerSecond = 10;

    explicit StandInCamera(CameraCaptureClient& client);
    ~StandInCamera() override;

    void start() override;
    void takePhoto() override;
    void startRecording(const QString& path) override;
    void stopRecording() override;
    QString movieExtension() const override { return QStringLiteral("mp4"); }

    /// The picture seen at `tick` (a tenth of a second each), drawn at `size`.
    static QImage drawFrame(const QSize& size, int tick);

private:
    void tick();
    /// The tenth of a second the scene has reached since the camera started.
    int sceneTick() const;
    void writeFrame();
    void recordingEnded(int exitCode, QProcess::ExitStatus status);

    CameraCaptureClient& client_;
    QTimer timer_;
    qint64 startedAtMs_ = 0;
    QPointer<QProcess> recorder_;
    QString recordingPath_;
    int framesWritten_ = 0;
    bool stopping_ = false;
};

} // namespace media
