/*
 * Imitates a camera by drawing a moving scene, so the same tick gives the same picture. A timer
 * drives `tick`, which feeds the viewfinder and, while a recording runs, pipes a frame to an
 * ffmpeg process. Viewfinder and photos take their tick from the frame clock, whereas a movie
 * counts its own frames. A recording ends in `recordingEnded`, once the process has exited, and
 * the client hears of the result there.
 */
#include "platform/media/StandInCamera.h"

#include "platform/ui/FrameClock.h"

#include <QFile>
#include <QPainter>
#include <QTime>

#include <cmath>

namespace media {

namespace {

const QSize standInViewfinderSize(640, 360);
const QSize standInPhotoSize(1280, 720);
const QSize standInMovieSize(640, 360);

} // namespace

StandInCamera::StandInCamera(CameraCaptureClient& client) : client_(client) {
    timer_.setInterval(1000 / framesPerSecond);
    connect(&timer_, &QTimer::timeout, this, &StandInCamera::tick);
}

StandInCamera::~StandInCamera() {
    // An unfinished recording is abandoned: nothing of it stays behind.
    if (recorder_) {
        // Disconnected first, so that the exit awaited below does not call `recordingEnded` on an
        // object being destroyed. The file is removed after the wait, when the process should no
        // longer be writing it.
        recorder_->disconnect(this);
        recorder_->kill();
        recorder_->waitForFinished(5000);
        QFile::remove(recordingPath_);
    }
}

QImage StandInCamera::drawFrame(const QSize& size, int tick) {
    QImage frame(size, QImage::Format_RGB32);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(70, 130, 180));
    sky.setColorAt(1, QColor(230, 200, 150));
    painter.fillRect(frame.rect(), sky);
    const double side = size.height() / 4.0;
    const double phase = tick / double(framesPerSecond);
    // The disc circles the middle once in 2π seconds, about 63 ticks. At 640 x 360 it swings 160
    // to either side and 60 up and down, starting at (480, 180) for tick 0.
    const QPointF centre(size.width() / 2.0 + std::cos(phase) * size.width() / 4.0,
                         size.height() / 2.0 + std::sin(phase) * size.height() / 6.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 220, 60));
    painter.drawEllipse(centre, side / 2, side / 2);
    painter.setBrush(QColor(40, 90, 60));
    painter.drawRect(QRectF(0, size.height() * 0.8, size.width(), size.height() * 0.2));
    return frame;
}

void StandInCamera::start() {
    startedAtMs_ = ui::FrameClock::nowMs();
    timer_.start();
    // The first picture shows at once, as a camera's does once it is open.
    QTimer::singleShot(0, this, &StandInCamera::tick);
}

// Whole ticks are counted from 1: 250 ms after the start gives 250 / 100 + 1 = 3.
int StandInCamera::sceneTick() const {
    return int((ui::FrameClock::nowMs() - startedAtMs_) / (1000 / framesPerSecond)) + 1;
}

void StandInCamera::tick() {
    client_.viewfinderFrame(drawFrame(standInViewfinderSize, sceneTick()));
    if (recorder_ && !stopping_)
        writeFrame();
}

void StandInCamera::takePhoto() {
    // Drawn now, so the photo shows the moment of the call, though the client receives it later
    // from the event loop and never inside this call.
    const QImage photo = drawFrame(standInPhotoSize, sceneTick());
    QPointer<StandInCamera> self = this;
    QTimer::singleShot(0, this, [self, photo] {
        if (self)
            self->client_.photoTaken(photo);
    });
}

void StandInCamera::startRecording(const QString& path) {
    // A recorder that is still finishing its file also counts, so a new recording has to wait for
    // the old one to end.
    if (recorder_)
        return;
    recordingPath_ = path;
    framesWritten_ = 0;
    stopping_ = false;
    recorder_ = new QProcess(this);
    connect(recorder_, &QProcess::finished, this, &StandInCamera::recordingEnded);
    connect(recorder_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A process that failed to start never emits `finished`, so it is cleaned up here. After a
        // crash `finished` does come, and `recordingEnded` handles it.
        if (error != QProcess::FailedToStart)
            return;
        recorder_->deleteLater();
        recorder_ = nullptr;
        client_.captureFailed(QStringLiteral("The camera's recorder could not start"));
    });
    // Raw video has no header, so the pixel format, size and rate given before the input must
    // match what `writeFrame` sends.
    recorder_->start(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"),
         QStringLiteral("error"),
         QStringLiteral("-y"),
         QStringLiteral("-f"),
         QStringLiteral("rawvideo"),
         QStringLiteral("-pix_fmt"),
         QStringLiteral("bgra"),
         QStringLiteral("-video_size"),
         QStringLiteral("%1x%2").arg(standInMovieSize.width()).arg(standInMovieSize.height()),
         QStringLiteral("-framerate"),
         QString::number(framesPerSecond),
         QStringLiteral("-i"),
         QStringLiteral("-"),
         QStringLiteral("-c:v"),
         QStringLiteral("libx264"),
         QStringLiteral("-preset"),
         QStringLiteral("ultrafast"),
         QStringLiteral("-pix_fmt"),
         QStringLiteral("yuv420p"),
         QStringLiteral("-movflags"),
         QStringLiteral("+faststart"),
         QStringLiteral("-f"),
         QStringLiteral("mp4"),
         path});
}

void StandInCamera::writeFrame() {
    // The movie starts at tick 0 whatever the viewfinder shows. ARGB32 lies in memory as B, G, R,
    // A on a little-endian machine, which is the `bgra` ffmpeg was told to expect.
    const QImage frame =
        drawFrame(standInMovieSize, framesWritten_).convertToFormat(QImage::Format_ARGB32);
    recorder_->write(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
    ++framesWritten_;
}

void StandInCamera::stopRecording() {
    if (!recorder_ || stopping_)
        return;
    // Tops a short recording up to one second: stopped after 3 frames, it gets 7 more.
    while (framesWritten_ < framesPerSecond)
        writeFrame();
    stopping_ = true;
    // The end of input makes ffmpeg complete the file and exit; frames still queued are written
    // first.
    recorder_->closeWriteChannel();
}

void StandInCamera::recordingEnded(int exitCode, QProcess::ExitStatus status) {
    const QString error = QString::fromLocal8Bit(recorder_->readAllStandardError()).trimmed();
    recorder_->deleteLater();
    // Cleared before the client is told, so that it can start another recording from its callback.
    recorder_ = nullptr;
    // An exit before `stopRecording` was called counts as a failure, even with exit code 0.
    if (status == QProcess::NormalExit && exitCode == 0 && stopping_) {
        client_.recordingFinished(recordingPath_);
        return;
    }
    QFile::remove(recordingPath_);
    client_.captureFailed(error.isEmpty() ? QStringLiteral("The recording failed") : error);
}

} // namespace media
